#pragma once

#include <cstdio>
#include <cstring>
#include <span>

#include "framework/win32/platform.h"

// Reporting for the checking allocator and the test harness. It allocates nothing, since the heap may be what broke.

namespace vtl::checked {

/// A test program names the running test in this environment variable, for any of its modules to read.
inline constexpr char CurrentTestVariable[] = "VTL_CURRENT_TEST";

/// What a module of the checked build holds at present, as its export "CheckedModuleCounts" answers it.
struct ModuleCounts {
    size_t blocks;
    size_t bytes;
    /// Windows, GDI objects, device contexts and the other handles that the module's handle types own.
    long handles;
};

using ModuleCountsExport = void(ModuleCounts*);
/// The exports "CheckedFailAllocation" and "CheckedAllocationsBeforeFailure".
using FailAllocationExport = void(long allocation);
using AllocationsBeforeFailureExport = long();

/// Prints return addresses in the form that tools/run-program turns into source lines.
inline void PrintFrames(std::span<void* const> frames) {
    for (void* frame : frames) {
        MEMORY_BASIC_INFORMATION region{};
        char path[MAX_PATH] = "";
        if (!frame || !VirtualQuery(frame, &region, sizeof region)) continue;
        GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path, sizeof path);
        const char* separator = std::strrchr(path, '\\');
        const auto offset = static_cast<char*>(frame) - static_cast<char*>(region.AllocationBase);
        std::fprintf(stderr, "frame %s 0x%x\n", separator ? separator + 1 : "?", static_cast<unsigned>(offset));
    }
}

inline void PrintStack() {
    void* frames[32];
    PrintFrames({frames, RtlCaptureStackBackTrace(0, std::size(frames), frames, nullptr)});
}

/// Ends the process as failed, without running any more of its code.
[[noreturn]] inline void FailProcess(const char* reason) {
    char test[256] = "";
    const bool inTest = GetEnvironmentVariableA(CurrentTestVariable, test, sizeof test) > 0;
    std::fprintf(stderr, "FAILED: %s%s%s\n", reason, inTest ? " in test: " : "", test);
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 3);
    __builtin_unreachable();
}

}  // namespace vtl::checked
