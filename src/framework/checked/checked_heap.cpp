// The checked build's operator new and delete. Each module has its own, and fails the process when a block is overrun,
// freed twice or written after it was freed, and when the module ends with blocks or handles still alive.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "framework/checked/failure_report.h"
#include "framework/win32/unique_handle.h"

namespace vtl::checked {
namespace {

constexpr std::uint8_t FreshByte = 0xCD;
constexpr std::uint8_t FreedByte = 0xDD;
constexpr std::uint8_t GuardByte = 0xFD;
constexpr size_t GuardSize = 16;
constexpr size_t LargestBlock = size_t{1} << 31;  // What the 32-bit product could never get fails here too.
constexpr size_t LargestQuarantinedBlock = 16 * 1024;
constexpr int MostLeaksShown = 5;

struct alignas(16) Block {
    Block* previous;
    Block* next;
    size_t size;
    bool live;
    std::array<void*, 10> origin;
    alignas(16) std::array<std::uint8_t, GuardSize> frontGuard;

    std::span<std::uint8_t> Data() { return {reinterpret_cast<std::uint8_t*>(this + 1), size}; }
    std::span<std::uint8_t> BackGuard() { return {Data().data() + size, GuardSize}; }
};

SRWLOCK lock = SRWLOCK_INIT;
Block liveBlocks{&liveBlocks, &liveBlocks};
// Freed blocks wait here, poisoned, so that a late use meets the poison and not a new owner.
std::array<Block*, 8192> quarantine;
size_t quarantineNext;
LONG ownedHandles;
// The allocations still to go before one fails as if memory had run out; 0 fails none. VTL_TRACE_FAILURE=N prints
// where the failure struck when it was asked for at allocation N.
LONG allocationsBeforeFailure;
LONG armedAt;
size_t liveCount;
size_t liveBytes;
bool traceOrigins;

void Fill(std::span<std::uint8_t> bytes, std::uint8_t value) { std::memset(bytes.data(), value, bytes.size()); }

bool IsFilled(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    return bytes.empty() || (bytes[0] == value && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

[[noreturn]] void FailBlock(const Block& block, const char* reason) {
    PrintStack();
    std::fprintf(stderr, "The block was allocated at:\n");
    PrintFrames(block.origin);
    FailProcess(reason);
}

void ReturnToSystem(Block* block) {
    if (!block) return;
    if (!IsFilled(block->Data(), FreedByte)) FailBlock(*block, "a heap block was written after it was freed");
    HeapFree(GetProcessHeap(), 0, block);
}

void* Allocate(size_t size, void* caller) {
    if (allocationsBeforeFailure > 0 && InterlockedDecrement(&allocationsBeforeFailure) == 0) {
        char wanted[16] = "";
        GetEnvironmentVariableA("VTL_TRACE_FAILURE", wanted, sizeof wanted);
        if (std::atol(wanted) == armedAt) PrintStack();
        throw std::bad_alloc();
    }
    void* memory = size < LargestBlock ? HeapAlloc(GetProcessHeap(), 0, sizeof(Block) + size + GuardSize) : nullptr;
    if (!memory) throw std::bad_alloc();
    Block* block = new (memory) Block{.size = size, .live = true, .origin = {caller}};
    if (traceOrigins) RtlCaptureStackBackTrace(2, block->origin.size(), block->origin.data(), nullptr);
    Fill(block->frontGuard, GuardByte);
    Fill(block->Data(), FreshByte);
    Fill(block->BackGuard(), GuardByte);

    AcquireSRWLockExclusive(&lock);
    block->previous = liveBlocks.previous;
    block->next = &liveBlocks;
    block->previous->next = liveBlocks.previous = block;
    ++liveCount;
    liveBytes += size;
    ReleaseSRWLockExclusive(&lock);
    return block->Data().data();
}

void Free(void* data) {
    if (!data) return;
    Block* block = static_cast<Block*>(data) - 1;
    if (!IsFilled(block->frontGuard, GuardByte))
        FailBlock(*block, "a heap block was underrun, or is not this module's");
    if (!std::exchange(block->live, false)) FailBlock(*block, "a heap block was freed twice");
    if (!IsFilled(block->BackGuard(), GuardByte)) FailBlock(*block, "a heap block was overrun");
    Fill(block->Data(), FreedByte);

    AcquireSRWLockExclusive(&lock);
    block->previous->next = block->next;
    block->next->previous = block->previous;
    --liveCount;
    liveBytes -= block->size;
    if (block->size <= LargestQuarantinedBlock) std::swap(block, quarantine[quarantineNext++ % quarantine.size()]);
    ReleaseSRWLockExclusive(&lock);
    ReturnToSystem(block);
}

void ReportLeaks() {
    int count = 0;
    for (const Block* block = liveBlocks.next; block != &liveBlocks; block = block->next) {
        if (++count > MostLeaksShown) continue;
        std::fprintf(stderr, "Leaked %u bytes, allocated at:\n", static_cast<unsigned>(block->size));
        PrintFrames(block->origin);
    }
    if (count == 0 && ownedHandles == 0) return;
    std::fprintf(stderr, "%d heap blocks and %ld handles are alive; VTL_TRACE_LEAKS=1 shows whole stacks.\n", count,
                 ownedHandles);
    FailProcess("a module ended with leaks");
}

/// Made before every other static object of the module, and so destroyed after them: caches do not count as leaks.
struct ModuleAudit {
    ModuleAudit() { traceOrigins = GetEnvironmentVariableA("VTL_TRACE_LEAKS", nullptr, 0) > 0; }
    ~ModuleAudit() {
        for (Block*& block : quarantine) ReturnToSystem(std::exchange(block, nullptr));
        ReportLeaks();
    }
};

[[gnu::init_priority(101)]] ModuleAudit audit;

}  // namespace
}  // namespace vtl::checked

void vtl::CountOwnedHandles(int change) { InterlockedExchangeAdd(&checked::ownedHandles, change); }

// A test that repeats some work reads this from each module, to see that the work gives back what it took.
extern "C" [[gnu::dllexport]] void CheckedModuleCounts(vtl::checked::ModuleCounts* counts) {
    AcquireSRWLockExclusive(&vtl::checked::lock);
    *counts = {vtl::checked::liveCount, vtl::checked::liveBytes, vtl::checked::ownedHandles};
    ReleaseSRWLockExclusive(&vtl::checked::lock);
}

// Makes the module's allocation of that number, counted from 1 from now, fail; 0 fails none.
extern "C" [[gnu::dllexport]] void CheckedFailAllocation(long allocation) {
    vtl::checked::armedAt = allocation;
    InterlockedExchange(&vtl::checked::allocationsBeforeFailure, allocation);
}

// The allocations that are still to go before the failure; 0 once it has come or when none was asked for.
extern "C" [[gnu::dllexport]] long CheckedAllocationsBeforeFailure() {
    return InterlockedCompareExchange(&vtl::checked::allocationsBeforeFailure, 0, 0);
}

void* operator new(size_t size) { return vtl::checked::Allocate(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return vtl::checked::Allocate(size, __builtin_return_address(0)); }
void operator delete(void* data) noexcept { vtl::checked::Free(data); }
void operator delete[](void* data) noexcept { vtl::checked::Free(data); }
void operator delete(void* data, size_t) noexcept { vtl::checked::Free(data); }
void operator delete[](void* data, size_t) noexcept { vtl::checked::Free(data); }
