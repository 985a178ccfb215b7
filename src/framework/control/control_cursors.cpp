// The cursors behind a control's data-source properties, one for each.

#include <algorithm>

#include "framework/automation/member_table.h"
#include "framework/control/control_base.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"

namespace vtl {

SourceCursor* ControlBase::CreateCursor(DISPID, DISPID) { return nullptr; }

void ControlBase::CreateCursors() {
    const MemberTable* members = GetClassInfo().GetMemberTable();
    if (!members) return;
    // Room for every cursor first: one that was made and then found no place would be lost.
    cursors_.reserve(cursors_.size() + std::ranges::count_if(members->Entries(), &MemberEntry::subObject));
    for (const MemberEntry& member : members->Entries()) {
        if (!member.subObject) continue;
        if (SourceCursor* cursor = CreateCursor(member.dispid, member.companion)) cursors_.push_back(cursor);
    }
    cursorsCreated_ = true;
}

void ControlBase::ReleaseCursors(bool destroy) {
    // A dying cursor notifies the control, which must not find it any more.
    const auto cursors = std::exchange(cursors_, {});
    cursorsCreated_ = false;
    // Each is destroyed even when another could not be.
    if (destroy) std::ranges::for_each(cursors, [](SourceCursor* cursor) { GuardVoid([&] { cursor->Destroy(); }); });
}

SourceCursor* ControlBase::FindCursor(DISPID source) const {
    const auto found = std::ranges::find(cursors_, source, &SourceCursor::SourceProperty);
    return found == cursors_.end() ? nullptr : *found;
}

SourceCursor* ControlBase::FindCursorByMember(DISPID member) const {
    const auto found = std::ranges::find(cursors_, member, &SourceCursor::MemberProperty);
    return found == cursors_.end() ? nullptr : *found;
}

}  // namespace vtl
