#pragma once

#include <cstddef>
#include <functional>

namespace vtl::bench {

/// The same work, done by us and by what we are measured against.
struct Figures {
    double ours;
    double reference;
};

/// One run of the work, which answers what it measured.
using Trial = std::function<double()>;

/// Runs the two in turn, so that both meet the same noise, and answers their medians. A first round warms them up.
Figures Alternate(int rounds, const Trial& ours, const Trial& reference);

/// The time that one repetition of the work takes.
double Milliseconds(int repetitions, const std::function<void()>& work);

/// The bytes in use in all heaps of the process, with the heaps' own overhead for each block.
size_t HeapInUse();

}  // namespace vtl::bench
