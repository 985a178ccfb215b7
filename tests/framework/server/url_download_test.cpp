#include "framework/server/url_download.h"

#include <doctest.h>
#include <urlmon.h>

#include <fstream>

#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "support/container/server_library.h"

namespace vtl::test {
namespace {

struct CountingDownload : UrlDownload {
    explicit CountingDownload(std::function<void()> completed) : UrlDownload(nullptr), completed_(completed) {}
    void OnComplete() override {
        const auto completed = completed_;
        completed();
    }

    std::function<void()> completed_;
};

struct DownloadFixture {
    DownloadFixture() { std::ofstream(path, std::ios::binary) << content; }
    ~DownloadFixture() { DeleteFileA(path.c_str()); }

    /// Runs the message loop until the system has let go of every transfer.
    static bool Settle() {
        for (const DWORD start = GetTickCount(); CanUnloadNow() != S_OK && GetTickCount() - start < 10'000; Sleep(1)) {
            for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
        }
        return CanUnloadNow() == S_OK;
    }

    const std::string path = BesideProgram("download.bin");
    const std::string url = "file:///" + path;
    const std::string content = std::string(100'000, 'a') + "end";
    int completions = 0;
    std::unique_ptr<UrlDownload> download = std::make_unique<CountingDownload>([this] { ++completions; });
};

TEST_CASE_FIXTURE(DownloadFixture, "a download completes once, with the whole content or with none") {
    REQUIRE(SUCCEEDED(download->Start(url)));
    CHECK(Settle());
    CHECK(completions == 1);
    CHECK_FALSE(download->IsRunning());
    CHECK(std::ranges::equal(GlobalView(download->Data()).Bytes(), content));

    const HRESULT started = download->Start(url + ".missing");
    CHECK(Settle());
    CHECK(download->Data() == nullptr);
    CHECK_FALSE(download->IsRunning());
    CHECK((FAILED(started) || completions == 2));
}

TEST_CASE_FIXTURE(DownloadFixture, "a download may be destroyed by its own completion") {
    download = std::make_unique<CountingDownload>([this] { download.reset(); });
    std::ignore = download->Start(url);
    CHECK(Settle());
    CHECK(download == nullptr);
}

/// The scheme "slow:", whose transfers send nothing. The whole transfer takes place inside the call that starts it,
/// since Wine's URLOpenStream keeps its own callback on the stack.
struct SlowProtocol : ComObject<IClassFactory, WithBases<IInternetProtocol, IInternetProtocolRoot>> {
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(iid, out);
    }
    STDMETHODIMP Start(LPCWSTR, IInternetProtocolSink* sink, IInternetBindInfo*, DWORD, HANDLE_PTR) override {
        halfWay();
        sink->ReportResult(aborted ? E_ABORT : E_UNEXPECTED, 0, nullptr);
        return S_OK;
    }
    STDMETHODIMP Abort(HRESULT, DWORD) override {
        aborted = true;
        return S_OK;
    }
    STDMETHODIMP Read(void*, ULONG, ULONG* count) override {
        *count = 0;
        return E_PENDING;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
    STDMETHODIMP Continue(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP Terminate(DWORD) override { return S_OK; }
    STDMETHODIMP Suspend() override { return E_NOTIMPL; }
    STDMETHODIMP Resume() override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP LockRequest(DWORD) override { return S_OK; }
    STDMETHODIMP UnlockRequest() override { return S_OK; }

    std::function<void()> halfWay;
    bool aborted = false;
};

TEST_CASE_FIXTURE(DownloadFixture, "a download that is destroyed half-way aborts, and hears nothing more") {
    const auto protocol = MakeCom<SlowProtocol>();
    InterfacePtr<IInternetSession> session;
    REQUIRE(CoInternetGetSession(0, session.Put(), 0) == S_OK);
    session->RegisterNameSpace(protocol.Get(), GUID_NULL, L"slow", 0, nullptr, 0);

    protocol->halfWay = [&] {
        CHECK(download->IsRunning());
        download.reset();
    };
    std::ignore = download->Start("slow://layouts/first");
    CHECK(protocol->aborted);
    CHECK(Settle());
    CHECK(completions == 0);
    session->UnregisterNameSpace(protocol.Get(), L"slow");
}

}  // namespace
}  // namespace vtl::test
