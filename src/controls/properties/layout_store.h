#pragma once

#include <memory>

#include "controls/properties/layout_file.h"

namespace vtl {

class BoundControl;

/// A control's named layouts, which come from a file or from a URL, never from both. Failures are recorded as the
/// control's error.
class LayoutStore {
public:
    explicit LayoutStore(BoundControl& control);
    ~LayoutStore();

    static bool IsLayoutFile(const RcString& fileName) { return SUCCEEDED(LayoutFile::Check(fileName)); }

    const RcString& Name() const { return name_; }
    const RcString& FileName() const { return fileName_; }
    const RcString& Url() const { return url_; }
    const LayoutList& Directory() const { return file_.Directory(); }

    // A layout holds these three as well, but loading it leaves them alone.

    void SetName(const RcString& name);
    /// Reads the file's directory. The file need not exist yet.
    void SetFileName(const RcString& fileName);
    /// Starts the download, or while the control is loading leaves that to `OnAfterLoad`.
    [[nodiscard]] HRESULT SetUrl(const RcString& url);

    [[nodiscard]] HRESULT Save(const RcString& name);
    [[nodiscard]] HRESULT Remove(const RcString& name);
    /// Loads the layout that `Name` names.
    [[nodiscard]] HRESULT Load();

    /// For a control that runs.
    void OnAfterLoad();
    /// Tells the application how the download has ended.
    void OnLayoutDownloaded();
    /// Stops a download that is under way. The system may call into the control while it aborts, so this must run
    /// while the control is still whole.
    void AbortDownload() { download_.reset(); }

private:
    class LayoutDownload;

    HRESULT StartDownload();
    void ForgetDirectoryWithoutSource();

    BoundControl& control_;
    LayoutFile file_;
    RcString name_;
    RcString fileName_;
    RcString url_;
    std::shared_ptr<LayoutDownload> download_;
};

}  // namespace vtl
