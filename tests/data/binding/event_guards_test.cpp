#include <doctest.h>

#include "data/binding/event_guards.h"
#include "resources/events.h"

namespace vtl::test {
namespace {

TEST_CASE("event guards: an event runs with its guard on the stack, and one without a guard does not run") {
    EventGuardList guards;
    int fired = 0;
    const auto fire = [&](const GuardRecord& record) {
        ++fired;
        CHECK(guards.IsOnStack(record));
        return S_FALSE;
    };

    CHECK(guards.Guarded(change_event::BeforeColumnUpdate, [&](const GuardRecord& record) {
        // The handler of a cell's check may change fields, but not go to another row.
        CHECK(guards.FindByReason(CursorCode::MoveNext) == &record);
        CHECK_FALSE(guards.FindByReason(CursorCode::FieldChanged));
        return fire(record);
    }) == S_FALSE);
    CHECK_FALSE(guards.FindByReason(CursorCode::MoveNext));

    // The events inside one another: the innermost guard that refuses a change answers for it.
    CHECK(guards.Guarded(event::UnboundColumnFetch.dispid, [&](const GuardRecord& outer) {
        return guards.Guarded(change_event::AfterDelete, [&](const GuardRecord& inner) {
            CHECK(guards.FindByReason(CursorCode::RowsetChanged) == &inner);
            CHECK(guards.FindByReason(CursorCode::MoveNext) == &outer);
            return fire(inner);
        });
    }) == S_FALSE);
    CHECK(fired == 2);

    for (const DISPID unguarded : {DISPID{0}, DISPID{1}, DISPID{9}, DISPID{-1}}) {
        CAPTURE(unguarded);
        CHECK(guards.Guarded(unguarded, fire) == E_FAIL);
    }
    CHECK(fired == 2);
}

}  // namespace
}  // namespace vtl::test
