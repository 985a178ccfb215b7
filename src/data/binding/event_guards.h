#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/cursor/cursor_notification.h"

namespace vtl {

/// The events around a change of the data. The controls declare none of them, so they reach no handler.
namespace change_event {
inline constexpr DISPID AfterDelete = 2;
inline constexpr DISPID AfterInsert = 3;
inline constexpr DISPID AfterUpdate = 4;
inline constexpr DISPID BeforeColumnUpdate = 5;
inline constexpr DISPID BeforeDelete = 6;
inline constexpr DISPID BeforeInsert = 7;
inline constexpr DISPID BeforeUpdate = 8;
}  // namespace change_event

/// The changes that a handler of one event must not make, since they would pull the rows from under its caller.
struct GuardRecord {
    bool Refuses(CursorCode code) const;

    DISPID eventId = 0;
    std::uint32_t reasonMask = 0;  ///< One bit for each `CursorCode`.
    bool reportOnce = false;       ///< The user is told of the first refusal only.
    bool reported = false;
    /// Since a refusal was cleaned up and the rows fetched again: a handler that tries again is refused without a
    /// word, and its fetch goes on, until one fetch passes without such a try.
    bool retrying = false;
    bool triedAgain = false;
};

/// A cursor's guards, and a stack of those whose events are being fired.
class EventGuardList {
public:
    /// Keeps a guard on the stack for a scope.
    class [[nodiscard]] Scope {
    public:
        Scope(EventGuardList& list, GuardRecord& record) : list_(list) { list_.stack_.push_back(&record); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { list_.stack_.pop_back(); }

    private:
        EventGuardList& list_;
    };

    EventGuardList();

    /// Null for an event without a guard.
    GuardRecord* Find(DISPID eventId);
    /// Answers `fire(record)`, run with the event's guard on the stack; an event without a guard is not fired at all.
    template <class Fire>
    HRESULT Guarded(DISPID eventId, Fire fire) {
        GuardRecord* const record = Find(eventId);
        if (!record) return E_FAIL;
        const Scope guarded(*this, *record);
        return fire(*record);
    }
    /// The guard on the stack that refuses the change, or null. One that has reported refuses everything.
    GuardRecord* FindByReason(CursorCode code) const;
    bool IsOnStack(const GuardRecord& record) const;

private:
    std::array<GuardRecord, 8> records_;
    std::vector<GuardRecord*> stack_;
};

}  // namespace vtl
