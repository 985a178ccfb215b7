#pragma once

#include <span>

#include "measuring.h"
#include "support/container/form.h"

namespace vtl::bench {

struct Benchmark {
    const char* name;
    const char* unit;
    /// Ours divided by the reference must not be more.
    double ratioToReach;
    /// Throws when the work did not have its effect.
    Figures (*run)(test::Form& form);
    /// The ratio that the work should come to in the end; 0 where none was set beyond the one to reach.
    double aim = 0;
};

std::span<const Benchmark> Benchmarks();

}  // namespace vtl::bench
