#pragma once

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

}  // namespace vtl::test
