/*
 * Tests UrlDownload against a real file and against a made-up scheme whose transfers can fall
 * short, run over the limit or be cut off. CountingDownload turns the completion into a callback,
 * and DownloadFixture supplies the file, a counter and a message loop that waits for transfers to
 * end. TestProtocol plays the other side: a test sets its fields, starts a download, and then
 * reads whether it was aborted.
 */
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
    explicit CountingDownload(std::function<void()> completed, size_t maxSize = DefaultMaxSize)
        : UrlDownload(nullptr, maxSize), completed_(completed) {}
    void OnComplete() override {
        // The callback may destroy this object, and completed_ with it, so a local copy is what
        // runs.
        const auto completed = completed_;
        completed();
    }

    std::function<void()> completed_;
};

struct DownloadFixture {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before any download starts.
    DownloadFixture() { std::ofstream(path, std::ios::binary) << content; }
    ~DownloadFixture() { DeleteFileA(path.c_str()); }

    /// Runs the message loop until the system has let go of every transfer.
    static bool Settle() {
        // Transfers count as objects of this module, so CanUnloadNow tells when they are gone. The
        // wait ends after ten seconds at the latest; the unsigned subtraction stays right even if
        // the tick count wraps round.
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
    // A new start drops the data of the previous download, so the failed one does not leave the
    // old content behind.
    CHECK(download->Data() == nullptr);
    CHECK_FALSE(download->IsRunning());
    // A missing file may be reported by Start itself or later through the completion, and a second
    // completion is required only in the latter case.
    CHECK((FAILED(started) || completions == 2));
}

TEST_CASE_FIXTURE(DownloadFixture, "a download may be destroyed by its own completion") {
    download = std::make_unique<CountingDownload>([this] { download.reset(); });
    std::ignore = download->Start(url);
    CHECK(Settle());
    CHECK(download == nullptr);
}

/// The scheme "test:", whose transfers announce a size and send as many bytes as the test says. The whole transfer
/// takes place inside the call that starts it, since Wine's URLOpenStream keeps its own callback on the stack.
struct TestProtocol : ComObject<IClassFactory, WithBases<IInternetProtocol, IInternetProtocolRoot>> {
    void Register() {
        REQUIRE(CoInternetGetSession(0, session.Put(), 0) == S_OK);
        session->RegisterNameSpace(this, GUID_NULL, L"test", 0, nullptr, 0);
    }
    void Unregister() { session->UnregisterNameSpace(this, L"test"); }

    // The factory hands out itself as the protocol, so one object serves every transfer and its
    // fields carry over from one to the next.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(iid, out);
    }
    // halfWay runs before any data is reported and may bring about an Abort, in which case no data
    // follows. The flag is read again for the result, because reporting the data can lead to an
    // Abort as well, as it does when 5000 bytes meet a limit of 1000.
    STDMETHODIMP Start(LPCWSTR, IInternetProtocolSink* sink, IInternetBindInfo*, DWORD, HANDLE_PTR) override {
        if (halfWay) halfWay();
        if (announced > 0 && !aborted) {
            sink->ReportData(BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION, announced, announced);
        }
        sink->ReportResult(aborted ? E_ABORT : announced > 0 ? S_OK : E_UNEXPECTED, 0, nullptr);
        return S_OK;
    }
    STDMETHODIMP Abort(HRESULT, DWORD) override {
        aborted = true;
        return S_OK;
    }
    // Hands out at most what is left. With 5 bytes unsent, a read of 4 gives 4 and S_OK, and the
    // next gives 1 and S_FALSE, the end of the data, even if 10 were announced.
    STDMETHODIMP Read(void* to, ULONG size, ULONG* count) override {
        *count = std::min(size, unsent);
        std::memset(to, 'a', *count);
        unsent -= *count;
        return unsent > 0 ? S_OK : announced > 0 ? S_FALSE : E_PENDING;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
    STDMETHODIMP Continue(PROTOCOLDATA*) override { return S_OK; }
    STDMETHODIMP Terminate(DWORD) override { return S_OK; }
    STDMETHODIMP Suspend() override { return E_NOTIMPL; }
    STDMETHODIMP Resume() override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP LockRequest(DWORD) override { return S_OK; }
    STDMETHODIMP UnlockRequest() override { return S_OK; }

    InterfacePtr<IInternetSession> session;
    std::function<void()> halfWay;
    ULONG announced = 0;
    ULONG unsent = 0;
    bool aborted = false;
};

TEST_CASE_FIXTURE(DownloadFixture, "a download that gets less than was announced has no data") {
    const auto protocol = MakeCom<TestProtocol>();
    protocol->Register();
    for (const ULONG sent : {5, 10}) {
        protocol->announced = 10;
        protocol->unsent = sent;
        auto& counting = static_cast<CountingDownload&>(*download);
        // Replaces the callback of the fixture's download, which is used for both passes. The
        // check runs inside the completion, where a client would first look at the data.
        counting.completed_ = [&] {
            ++completions;
            CHECK((download->Data() != nullptr) == (sent == 10));
        };
        std::ignore = download->Start("test://layouts/first");
        CHECK(Settle());
    }
    CHECK(completions == 2);
    protocol->Unregister();
}

TEST_CASE_FIXTURE(DownloadFixture, "a download that brings more than it may keep is aborted, and has no data") {
    const auto protocol = MakeCom<TestProtocol>();
    protocol->Register();
    // Announced beyond the bound, or announced within it and then sent beyond it.
    for (const auto& [announced, sent] : {std::pair<ULONG, ULONG>{5000, 5000}, {500, 5000}, {1000, 1000}}) {
        CAPTURE(announced);
        CAPTURE(sent);
        protocol->announced = announced;
        protocol->unsent = sent;
        // The protocol object is shared by the three passes; a flag left over from an aborted one
        // would make Start send nothing in the next.
        protocol->aborted = false;
        int seen = 0;
        HGLOBAL data = nullptr;
        download = std::make_unique<CountingDownload>(
            [&] {
                ++seen;
                data = download->Data();
            },
            1000);
        std::ignore = download->Start("test://layouts/large");
        CHECK(Settle());
        CHECK(seen == 1);
        // The limit itself is still allowed: 1000 bytes of 1000 are kept.
        CHECK((data != nullptr) == (sent <= 1000));
        CHECK(protocol->aborted == (sent > 1000));
    }
    protocol->Unregister();
}

TEST_CASE_FIXTURE(DownloadFixture, "a download that is destroyed half-way aborts, and hears nothing more") {
    const auto protocol = MakeCom<TestProtocol>();
    protocol->Register();
    // Called from within the protocol's Start, so the download is destroyed while its own Start is
    // still on the stack.
    protocol->halfWay = [&] {
        CHECK(download->IsRunning());
        download.reset();
    };
    std::ignore = download->Start("test://layouts/first");
    // Destroying the download is what called Abort. The protocol then reports E_ABORT, but no
    // completion may reach the test.
    CHECK(protocol->aborted);
    CHECK(Settle());
    CHECK(completions == 0);
    protocol->Unregister();
}

}  // namespace
}  // namespace vtl::test
