#include "controls/properties/layout_store.h"

#include "controls/cells/data_error_reporter.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/grid_port.h"
#include "framework/server/url_download.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/grid_messages.h"
#include "resources/errors.h"
#include "resources/events.h"

namespace vtl {

class LayoutStore::LayoutDownload final : public UrlDownload {
public:
    explicit LayoutDownload(BoundControl& control) : UrlDownload(&control), control_(control) {}

    /// A transfer that ends before this returns is left to the caller to report.
    HRESULT Begin(const RcString& url) {
        const ScopedValue beginning(beginning_, true);
        return Start(url);
    }

private:
    void OnComplete() override {
        if (!beginning_) control_.Layouts().OnLayoutDownloaded();
    }

    BoundControl& control_;
    bool beginning_ = false;
};

LayoutStore::LayoutStore(BoundControl& control) : control_(control), file_(control) {}

LayoutStore::~LayoutStore() = default;

void LayoutStore::SetName(const RcString& name) {
    if (!control_.State().loadingLayout) name_ = name;
}

void LayoutStore::SetFileName(const RcString& fileName) {
    if (control_.State().loadingLayout) return;
    fileName_ = fileName;
    if (fileName_.IsEmpty()) return ForgetDirectoryWithoutSource();

    url_.Clear();
    download_.reset();
    file_.ClearDirectory();
    file_.LoadDirectory({fileName_});
}

HRESULT LayoutStore::SetUrl(const RcString& url) {
    if (control_.State().loadingLayout || url == url_) return S_OK;
    url_ = url;
    download_.reset();
    if (url_.IsEmpty()) {
        ForgetDirectoryWithoutSource();
        return S_OK;
    }
    fileName_.Clear();
    file_.ClearDirectory();
    return control_.IsLoading() ? S_OK : StartDownload();
}

void LayoutStore::ForgetDirectoryWithoutSource() {
    if (fileName_.IsEmpty() && url_.IsEmpty()) file_.ClearDirectory();
}

void LayoutStore::OnAfterLoad() {
    if (!url_.IsEmpty() && !download_) StartDownload();
}

HRESULT LayoutStore::StartDownload() {
    const auto download = download_ = std::make_shared<LayoutDownload>(control_);
    if (FAILED(download->Begin(url_))) {
        if (download_ == download) download_.reset();
        return control_.SetError(error::LayoutFileNotSpecified);
    }
    // A local file arrives at once, when a container that is still loading its form does not listen yet.
    if (!download->IsRunning() && !control_.Deferred().PostOnce(msg::LayoutDownloaded)) OnLayoutDownloaded();
    return S_OK;
}

void LayoutStore::OnLayoutDownloaded() {
    const ControlState& state = control_.State();
    if (state.loadingLayout || state.closing || !download_ || download_->IsRunning()) return;

    const auto alive = control_.KeepAlive();
    const HGLOBAL block = download_->Data();
    if (block && SUCCEEDED(file_.LoadDirectory({.block = block}))) {
        event::LayoutReady.Fire(control_);
    } else {
        control_.DataErrors().ReportDataError(error::LayoutFileNotSpecified, error::LayoutFileNotSpecified);
    }
}

HRESULT LayoutStore::Save(const RcString& name) {
    if (fileName_.IsEmpty()) return control_.SetError(error::LayoutFileNotSpecified);
    const AddressedSplit restored(control_.Port(), control_.Port().Perform(msg::GetAddressedSplit));
    return file_.SaveLayout(fileName_, name);
}

HRESULT LayoutStore::Remove(const RcString& name) {
    if (fileName_.IsEmpty()) return control_.SetError(error::LayoutFileNotSpecified);
    return file_.RemoveLayout(fileName_, name);
}

HRESULT LayoutStore::Load() {
    const ScopedValue loading(control_.State().loadingLayout, true);
    // Until a download has finished there is neither a file nor a block, which is reported as a missing file.
    return file_.LoadLayout({fileName_, download_ ? download_->Data() : nullptr}, name_);
}

}  // namespace vtl
