// The tests run on 32-bit Wine under an emulator, too, where a thread's segments once followed whichever thread had
// set them last. A thread that resumes from an exception reloads its segments, so that is where it shows.

#include <doctest.h>

#include <array>

namespace vtl::test {
namespace {

constexpr DWORD ResumedException = 0xE0564C01;

LONG WINAPI Resume(EXCEPTION_POINTERS* pointers) {
    return pointers->ExceptionRecord->ExceptionCode == ResumedException ? EXCEPTION_CONTINUE_EXECUTION
                                                                        : EXCEPTION_CONTINUE_SEARCH;
}

struct Runner {
    HANDLE start;
    int strays = 0;
};

/// Raises exceptions that a handler resumes, and counts the times that the thread came back with another's data.
DWORD WINAPI RaiseAndResume(void* parameter) {
    Runner& runner = *static_cast<Runner*>(parameter);
    const void* const ownBlock = NtCurrentTeb();
    const DWORD ownId = GetCurrentThreadId();
    WaitForSingleObject(runner.start, INFINITE);
    for (int round = 0; round < 50; ++round) {
        RaiseException(ResumedException, 0, 0, nullptr);
        if (NtCurrentTeb() != ownBlock || GetCurrentThreadId() != ownId) ++runner.strays;
        Sleep(0);
    }
    return 0;
}

}  // namespace

TEST_CASE("every thread keeps its own thread data when it resumes from an exception") {
    void* const handler = AddVectoredExceptionHandler(FALSE, Resume);
    const HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::array<Runner, 4> runners{};
    std::array<HANDLE, 4> threads{};
    // The threads start one after another, so that each older one resumes after a newer one set its segments.
    for (size_t index = 0; index < threads.size(); ++index) {
        runners[index].start = start;
        threads[index] = CreateThread(nullptr, 0, RaiseAndResume, &runners[index], 0, nullptr);
        REQUIRE(threads[index]);
    }
    Runner own{start};
    SetEvent(start);
    RaiseAndResume(&own);
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);

    CHECK(own.strays == 0);
    for (size_t index = 0; index < threads.size(); ++index) {
        CAPTURE(index);
        CHECK(runners[index].strays == 0);
        CloseHandle(threads[index]);
    }
    CloseHandle(start);
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace vtl::test
