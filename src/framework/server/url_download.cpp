#include "framework/server/url_download.h"

#include <urlmon.h>

#include <vector>

#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr ULONG ChunkSize = 8192;

using OpenStreamFunction = decltype(&URLOpenStreamA);

/// Null when the system has no such function. The library is never freed: its code is on the stack whenever a
/// transfer ends, and its threads outlive one that was aborted.
OpenStreamFunction FindOpenStream() {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const HMODULE library = LoadLibraryA((std::string(folder) + "\\URLMON.DLL").c_str());
    if (!library) return nullptr;
    return reinterpret_cast<OpenStreamFunction>(reinterpret_cast<void*>(GetProcAddress(library, "URLOpenStreamA")));
}

/// Stops once there are more than `maxSize` bytes.
void AppendAvailable(std::vector<std::uint8_t>& bytes, IStream& stream, size_t maxSize) {
    for (HRESULT result = S_OK; result == S_OK && bytes.size() <= maxSize;) {
        std::uint8_t chunk[ChunkSize];
        ULONG count = 0;
        // Bytes may come along with S_FALSE and E_PENDING too.
        result = stream.Read(chunk, ChunkSize, &count);
        if (count == 0 || count > ChunkSize) return;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

}  // namespace

/// What the system calls back. It lives for as long as the system holds it, which may be longer than the download.
class UrlDownload::Transfer : public ComObject<IBindStatusCallback> {
public:
    explicit Transfer(UrlDownload& download) : download_(&download) {}

    /// False once the transfer has completed or was aborted.
    bool IsAttached() const { return download_ != nullptr; }

    void Abort() {
        download_ = nullptr;
        if (const auto binding = std::exchange(binding_, nullptr)) binding->Abort();
    }

    STDMETHODIMP OnStartBinding(DWORD, IBinding* binding) override {
        if (!IsAttached()) return E_ABORT;
        binding_.Assign(binding);
        return S_OK;
    }

    STDMETHODIMP OnLowResource(DWORD) override {
        if (const auto binding = binding_) binding->Abort();
        return S_OK;
    }

    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR) override {
        binding_.Clear();
        Complete(SUCCEEDED(result));
        return S_OK;
    }

    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO*) override {
        if (!flags) return E_POINTER;
        *flags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE;
        return S_OK;
    }

    STDMETHODIMP OnDataAvailable(DWORD flags, DWORD size, FORMATETC*, STGMEDIUM* medium) override {
        if (!IsAttached() || !medium || medium->tymed != TYMED_ISTREAM) return S_OK;
        // The system may hold back the last notification until all that it has announced is read. A read can in turn
        // end the transfer.
        const InterfacePtr<Transfer> alive(this);
        announced_ = size;
        const size_t maxSize = download_->maxSize_;
        if (medium->pstm && size <= maxSize) GuardVoid([&] { AppendAvailable(received_, *medium->pstm, maxSize); });
        if (size > maxSize || received_.size() > maxSize) {
            // What comes is no content of ours, and would only fill the memory of the process.
            received_ = {};
            if (const auto binding = std::exchange(binding_, nullptr)) binding->Abort();
            Complete(false);
        } else if (flags & BSCF_LASTDATANOTIFICATION) {
            Complete(true);
        }
        return S_OK;
    }

    STDMETHODIMP OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override { return S_OK; }
    STDMETHODIMP GetPriority(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnObjectAvailable(REFIID, IUnknown*) override { return E_NOTIMPL; }

private:
    void Complete(bool succeeded) {
        UrlDownload* download = std::exchange(download_, nullptr);
        if (!download) return;
        const auto alive = std::exchange(download->transfer_, nullptr);
        const bool isWhole = succeeded && !received_.empty() && received_.size() >= announced_;
        if (isWhole) GuardVoid([&] { download->data_ = GlobalMemory(received_); });
        GuardVoid([&] { download->OnComplete(); });
    }

    LiveObject live_;
    UrlDownload* download_;
    InterfacePtr<IBinding> binding_;
    std::vector<std::uint8_t> received_;
    DWORD announced_ = 0;
};

UrlDownload::UrlDownload(IUnknown* owner, size_t maxSize) : owner_(owner), maxSize_(maxSize) {}

UrlDownload::~UrlDownload() { Abort(); }

HRESULT UrlDownload::Start(const RcString& url) {
    static const OpenStreamFunction openStream = FindOpenStream();
    if (!openStream) return E_FAIL;

    const RcString address = url_ = url;
    Abort();
    data_ = {};
    const auto transfer = transfer_ = MakeCom<Transfer>(*this);
    const HRESULT result = openStream(owner_, address.Text(), 0, transfer.Get());
    // A transfer that has completed may have destroyed this object.
    if (FAILED(result) && transfer->IsAttached()) Abort();
    return result;
}

void UrlDownload::Abort() {
    if (const auto transfer = std::exchange(transfer_, nullptr)) transfer->Abort();
}

}  // namespace vtl
