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
};

std::span<const Benchmark> Benchmarks();

}  // namespace vtl::bench
