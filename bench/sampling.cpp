#include "sampling.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace vtl::bench {
namespace {

constexpr size_t MostFrames = 64;
constexpr size_t MostSamples = 1'000'000;

#ifdef _WIN64
/// The return addresses of the stopped thread, read with the unwinding tables of its modules. Nothing here may take a
/// lock that the stopped thread could hold, such as the heap's.
size_t Unwind(CONTEXT context, DWORD64* frames) {
    size_t count = 0;
    while (count < MostFrames && context.Rip) {
        frames[count++] = context.Rip;
        DWORD64 base = 0;
        const PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &base, nullptr);
        if (!function) {
            // A leaf function keeps its return address on top of the stack; elsewhere the walk has lost its way.
            if (count > 1) break;
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &establisher, nullptr);
    }
    return count;
}
#else
// The 32-bit build has no unwinding tables to walk a stopped thread's stack with, and makes no sampler.
size_t Unwind(const CONTEXT&, DWORD64*) { return 0; }
#endif

}  // namespace

Sampler::Sampler(std::string path) : path_(std::move(path)) {
#ifndef _WIN64
    throw std::runtime_error("profiling needs the x86-64 build");
#endif
    frames_.reserve(MostSamples * 8);
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &sampled_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    sampling_ = CreateThread(nullptr, 0, Sample, this, 0, nullptr);
    if (!sampling_) throw std::runtime_error("cannot start sampling");
    SetThreadPriority(sampling_, THREAD_PRIORITY_HIGHEST);
}

Sampler::~Sampler() {
    InterlockedExchange(&stopping_, 1);
    WaitForSingleObject(sampling_, INFINITE);
    CloseHandle(sampling_);
    CloseHandle(sampled_);
    Write();
}

DWORD WINAPI Sampler::Sample(void* self) {
    auto& sampler = *static_cast<Sampler*>(self);
    std::vector<DWORD64>& frames = sampler.frames_;
    DWORD64 stack[MostFrames];
    while (!sampler.stopping_ && frames.size() + MostFrames < frames.capacity()) {
        Sleep(1);
        if (SuspendThread(sampler.sampled_) == static_cast<DWORD>(-1)) break;
        CONTEXT context{.ContextFlags = CONTEXT_FULL};
        const size_t count = GetThreadContext(sampler.sampled_, &context) ? Unwind(context, stack) : 0;
        ResumeThread(sampler.sampled_);
        frames.insert(frames.end(), stack, stack + count);
        frames.push_back(0);
    }
    return 0;
}

void Sampler::Write() const {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (!file) return;
    std::map<DWORD64, std::string> names;
    const auto frameName = [&names](DWORD64 address) {
        HMODULE module = nullptr;
        if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<const char*>(address), &module)) {
            return std::string("?+") + std::to_string(address);
        }
        const auto base = reinterpret_cast<DWORD64>(module);
        auto found = names.find(base);
        if (found == names.end()) {
            char path[MAX_PATH] = "?";
            GetModuleFileNameA(module, path, MAX_PATH);
            std::string name = path;
            name = name.substr(name.find_last_of("\\/") + 1);
            found = names.emplace(base, name).first;
        }
        char offset[32];
        std::snprintf(offset, sizeof offset, "+%llx", static_cast<unsigned long long>(address - base));
        return found->second + offset;
    };
    bool first = true;
    for (const DWORD64 frame : frames_) {
        if (frame == 0) {
            std::fputc('\n', file);
            first = true;
            continue;
        }
        std::fprintf(file, "%s%s", first ? "" : " ", frameName(frame).c_str());
        first = false;
    }
    std::fclose(file);
}

}  // namespace vtl::bench
