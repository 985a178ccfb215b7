#include "measuring.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl::bench {
namespace {

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double Now() {
    LARGE_INTEGER ticks, ticksPerSecond;
    QueryPerformanceCounter(&ticks);
    QueryPerformanceFrequency(&ticksPerSecond);
    return 1000.0 * ticks.QuadPart / ticksPerSecond.QuadPart;
}

}  // namespace

Figures Alternate(int rounds, const Trial& ours, const Trial& reference) {
    ours();
    reference();
    std::vector<double> ourValues, referenceValues;
    for (int round = 0; round < rounds; ++round) {
        ourValues.push_back(ours());
        referenceValues.push_back(reference());
    }
    return {Median(ourValues), Median(referenceValues)};
}

double Milliseconds(int repetitions, const std::function<void()>& work) {
    const double start = Now();
    for (int repetition = 0; repetition < repetitions; ++repetition) work();
    GdiFlush();
    return (Now() - start) / repetitions;
}

size_t HeapInUse() {
    std::array<HANDLE, 64> heaps{};
    size_t bytes = 0;
    GetProcessHeaps(heaps.size(), heaps.data());
    for (const HANDLE heap : heaps) {
        for (PROCESS_HEAP_ENTRY entry{}; heap && HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData + entry.cbOverhead;
        }
    }
    return bytes;
}

}  // namespace vtl::bench
