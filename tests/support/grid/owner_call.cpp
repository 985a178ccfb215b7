/*
 * Searches the recorded calls by name and prints them for failure messages. Equality looks at kind
 * and code alone, so the searches ignore the arguments, and a bare event, notification, callback
 * or message converts into a call that serves as the name.
 */
#include "support/grid/owner_call.h"

#include <doctest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

namespace vtl::test {

OwnerCalls OwnerCalls::Only(std::initializer_list<OwnerCall> names) const {
    OwnerCalls found;
    // Repeated calls are all kept, in the order in which they were made.
    std::copy_if(begin(), end(), std::back_inserter(found),
                 [&](const OwnerCall& call) { return std::ranges::find(names, call) != names.end(); });
    return found;
}

OwnerCalls OwnerCalls::Only(OwnerCall::Kind kind) const {
    OwnerCalls found;
    std::copy_if(begin(), end(), std::back_inserter(found), [&](const OwnerCall& call) { return call.kind == kind; });
    return found;
}

int OwnerCalls::Count(const OwnerCall& name) const { return static_cast<int>(std::count(begin(), end(), name)); }

OwnerCall OwnerCalls::Last(const OwnerCall& name) const {
    const auto found = std::find(rbegin(), rend(), name);
    // A failed REQUIRE leaves the test case, so the end iterator is not dereferenced below.
    REQUIRE_MESSAGE((found != rend()), "no such call: ", OwnerCalls{name});
    return *found;
}

std::ostream& operator<<(std::ostream& out, const OwnerCalls& calls) {
    // Arguments are left out: a CellText callback followed by a Store prints as "[callback
    // 0][callback 3]".
    for (const OwnerCall& call : calls) {
        switch (call.kind) {
            case OwnerCall::Kind::Event: out << "[event " << call.code; break;
            // The stream would stay hexadecimal for the codes after this one without the switch
            // back.
            case OwnerCall::Kind::Notification: out << "[notification 0x" << std::hex << call.code << std::dec; break;
            case OwnerCall::Kind::Request: out << "[request " << call.code; break;
            case OwnerCall::Kind::Callback: out << "[callback " << call.code; break;
        }
        out << ']';
    }
    return out;
}

}  // namespace vtl::test
