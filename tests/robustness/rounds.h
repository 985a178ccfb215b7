#pragma once

#include <cstdlib>

namespace vtl::test {

/// How many rounds a loop of random input runs: `quick` in an ordinary run, that many times VTL_ROUNDS_FACTOR when
/// it is set, for the occasional long run.
inline int Rounds(int quick) {
    const char* factor = std::getenv("VTL_ROUNDS_FACTOR");
    const int times = factor ? std::atoi(factor) : 1;
    return quick * (times > 0 ? times : 1);
}

}  // namespace vtl::test
