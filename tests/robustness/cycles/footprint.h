#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "framework/checked/failure_report.h"

namespace vtl::test {

/// What the process holds that a control could fail to give back: the windows of this thread, and what each module of
/// the checked build has allocated and owns. A module of another build has no counts.
struct Footprint {
    int windows = 0;
    std::map<std::string, checked::ModuleCounts> modules;

    static Footprint Now();
    bool operator==(const Footprint& other) const;
};

std::ostream& operator<<(std::ostream& out, const Footprint& footprint);

/// Runs `cycle` `warming` times, to fill the caches that live as long as the libraries (type libraries, fonts), then
/// `quick` times in an ordinary run (more with VTL_ROUNDS_FACTOR), checking after each round that the footprint is
/// where it was after the warming. The server stays loaded throughout, so that its counts are those of one copy; in
/// the checked build `module` must be among those counted.
void CheckCycles(const std::function<void()>& cycle, const char* module, int quick, int warming);

}  // namespace vtl::test
