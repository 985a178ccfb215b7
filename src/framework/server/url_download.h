#pragma once

#include "framework/util/rc_string.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// Fetches the whole content of a URL into memory. It may be destroyed at any time, which aborts the transfer.
class UrlDownload {
public:
    /// Far beyond any content that a control fetches, and well within the address space of a 32-bit process.
    static constexpr size_t DefaultMaxSize = 64 * 1024 * 1024;

    /// `owner` is the control that the system downloads for. It is not counted, and may be null. A transfer that
    /// brings more than `maxSize` bytes is aborted, and completes with no data.
    explicit UrlDownload(IUnknown* owner, size_t maxSize = DefaultMaxSize);
    UrlDownload(const UrlDownload&) = delete;
    UrlDownload& operator=(const UrlDownload&) = delete;
    virtual ~UrlDownload();

    /// Replaces a running transfer. `OnComplete` may be called before this returns.
    [[nodiscard]] HRESULT Start(const RcString& url);

    const RcString& Url() const { return url_; }
    bool IsRunning() const { return static_cast<bool>(transfer_); }
    /// Null until a transfer has succeeded.
    HGLOBAL Data() const { return data_.Get(); }

protected:
    /// Called once for a transfer that has started, also when it failed. It may destroy the download.
    virtual void OnComplete() {}

private:
    class Transfer;

    void Abort();

    IUnknown* owner_;
    size_t maxSize_;
    RcString url_;
    InterfacePtr<Transfer> transfer_;
    GlobalMemory data_;
};

}  // namespace vtl
