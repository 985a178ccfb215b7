/*
 * Decides which cursor changes a handler may make while a guarded event is being fired. Each list
 * copies the constant table into its own records, so the reporting flags belong to that list
 * alone. Guarded finds the event's record and keeps it on the stack during the call, and
 * FindByReason searches that stack for a refusal.
 */
#include "data/binding/event_guards.h"

#include <algorithm>
#include <ranges>

#include "resources/events.h"

namespace vtl {
namespace {

using enum CursorCode;

// MoveFirst is 5 and MoveNext is 6, so the two together give 0x60. A code must stay below 32 to
// fit the mask.
constexpr std::uint32_t Only(std::initializer_list<CursorCode> codes) {
    std::uint32_t mask = 0;
    for (const CursorCode code : codes) mask |= std::uint32_t{1} << static_cast<int>(code);
    return mask;
}

constexpr std::uint32_t AllBut(std::initializer_list<CursorCode> codes) { return ~Only(codes); }

constexpr std::uint32_t Moves =
    Only({LeavingRow, MovedToRow, MoveFirst, MoveNext, MovePrevious, MoveLast, MovedBeforeFirst, MovedAfterLast});
constexpr std::uint32_t Rebinds = Only({ChapterChanged, RowsetChanged, Requeried});
constexpr std::uint32_t InsertBreakers =
    AllBut({None, Closing, ChapterChanged, CurrentRowChanged, Requeried, NewRowGone});

constexpr auto GuardTable = std::to_array<GuardRecord>({
    {change_event::BeforeDelete, AllBut({None, Closing})},
    {change_event::BeforeInsert, InsertBreakers},
    {change_event::BeforeUpdate, InsertBreakers& AllBut({NewRowCancelled})},
    {change_event::BeforeColumnUpdate, Moves},
    {change_event::AfterInsert, Rebinds},
    {change_event::AfterDelete, Rebinds},
    {change_event::AfterUpdate, Rebinds},
    {event::UnboundColumnFetch.dispid, AllBut({})},
});

}  // namespace

bool GuardRecord::Refuses(CursorCode code) const { return reasonMask & Only({code}); }

EventGuardList::EventGuardList() : records_(GuardTable) {}

GuardRecord* EventGuardList::Find(DISPID eventId) {
    const auto found = std::ranges::find(records_, eventId, &GuardRecord::eventId);
    return found == records_.end() ? nullptr : &*found;
}

GuardRecord* EventGuardList::FindByReason(CursorCode code) const {
    // A record that has reported wins wherever it lies on the stack, before any mask is tested.
    // Otherwise the innermost event is asked first.
    if (const auto found = std::ranges::find_if(stack_, &GuardRecord::reported); found != stack_.end()) return *found;
    for (GuardRecord* const record : std::views::reverse(stack_)) {
        if (record->Refuses(code)) return record;
    }
    return nullptr;
}

bool EventGuardList::IsOnStack(const GuardRecord& record) const { return std::ranges::count(stack_, &record) > 0; }

}  // namespace vtl
