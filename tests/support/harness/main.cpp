// The entry point of every test program. A crash, a hang, an unexpected dialog or a run without tests fails it.

#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include <csignal>
#include <cstdlib>

#include "framework/checked/failure_report.h"
#include "support/container/handler_failure.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

unsigned testsRun;
/// Whether tools/run-program, which ends a test that takes too long, wants to hear of each test as it starts.
bool announceTests;

/// The system's pointer probes fault on purpose, and catch it themselves.
bool IsInKernelLibrary(void* address) {
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return region.AllocationBase == GetModuleHandleA("kernel32") ||
           region.AllocationBase == GetModuleHandleA("kernelbase");
}

/// Sees a fault before anyone can swallow it, as the system does with those inside a window procedure.
LONG WINAPI FailOnFault(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& fault = *pointers->ExceptionRecord;
    const char* reason = nullptr;
    switch (fault.ExceptionCode) {
        case EXCEPTION_ACCESS_VIOLATION: reason = "access violation"; break;
        case EXCEPTION_ILLEGAL_INSTRUCTION: reason = "undefined behaviour"; break;
        case EXCEPTION_INT_DIVIDE_BY_ZERO: reason = "division by zero"; break;
        case EXCEPTION_STACK_OVERFLOW: reason = "stack overflow"; break;
    }
    if (!reason || IsInKernelLibrary(fault.ExceptionAddress)) return EXCEPTION_CONTINUE_SEARCH;
    void* const place[] = {static_cast<char*>(fault.ExceptionAddress) + 1};
    checked::PrintFrames(place);
    checked::PrintStack();
    checked::FailProcess(reason);
}

void FailOnAbort(int) {
    checked::PrintStack();
    checked::FailProcess("abort");
}

struct ProgressListener : doctest::IReporter {
    explicit ProgressListener(const doctest::ContextOptions&) {}

    void test_case_start(const doctest::TestCaseData& test) override {
        ++testsRun;
        SetEnvironmentVariableA(checked::CurrentTestVariable, test.m_name);
        if (announceTests) std::cout << "test started: " << test.m_name << std::endl;
    }
    void test_case_end(const doctest::CurrentTestCaseStats&) override {
        SetEnvironmentVariableA(checked::CurrentTestVariable, nullptr);
        std::cout.flush();
    }

    void report_query(const doctest::QueryData&) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats&) override {}
    void test_case_reenter(const doctest::TestCaseData&) override {}
    void test_case_exception(const doctest::TestCaseException&) override {}
    void subcase_start(const doctest::SubcaseSignature&) override {}
    void subcase_end() override {}
    void log_assert(const doctest::AssertData&) override {}
    void log_message(const doctest::MessageData&) override {}
    void test_case_skipped(const doctest::TestCaseData&) override {}
};

REGISTER_LISTENER("progress", 1, ProgressListener);

}  // namespace
}  // namespace vtl::test

int main(int argc, char** argv) {
    using namespace vtl::test;
    // The time limit is watched from outside, by tools/run-program, which ends a program however it hangs.
    announceTests = std::getenv("VTL_ANNOUNCE_TESTS") != nullptr;
    AddVectoredExceptionHandler(TRUE, FailOnFault);
    std::signal(SIGABRT, FailOnAbort);
    OleInitialize(nullptr);
    WatchForDialogs();
    reportHandlerFailure = [](const char* what) { FAIL_CHECK(std::string(what)); };

    doctest::Context context(argc, argv);
    if (const char* cases = std::getenv("VTL_TEST_CASES"); cases && *cases) context.addFilter("test-case", cases);
    const int status = context.run();

    OleUninitialize();
    if (testsRun == 0 && !context.shouldExit()) vtl::checked::FailProcess("no test ran");
    return status;
}
