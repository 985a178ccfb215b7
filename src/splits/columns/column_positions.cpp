// Which of a split's columns are visible, and how wide they are.

#include <algorithm>

#include "splits/columns/split_column_record.h"

namespace vtl {

// While the grid follows links, a record that shows another's column is shown as that one is; while it does not, a
// record goes by its own bits, as its width does.
bool SplitColumnList::IsShown(const SplitColumn& record) const {
    // Only one link is followed here, and the linked record's own bit decides. Without links, a
    // record marked as a link target stays hidden even when its visible bit is set.
    if (const SplitColumn* linked = FollowsLinks() ? FindLinked(record) : nullptr) return linked->flags.visible;
    return record.flags.visible && !record.flags.linkTarget;
}

bool SplitColumnList::IsVisible(int position) const { return IsShown(GetAt(position)); }

bool SplitColumnList::SetVisible(int position, bool visible) {
    SplitColumn* record = FindEffective(position);
    if (!record) return false;
    // Taken before the bit changes, for the comparison at the end.
    const bool wasShown = IsShown(*record);
    // When the bit already had the value, the count stays valid. The result is then true only if
    // the position led to another record.
    if (std::exchange(record->flags.visible, visible) == visible) return record != Find(position);
    visibleCount_.reset();
    // A position that shows another's column hands the change to it, and the positions that show a column change
    // with the record that they follow.
    return record != Find(position) || IsShown(*record) != wasShown || (FollowsLinks() && record->flags.linkTarget);
}

int SplitColumnList::VisibleCount() const {
    // The count depends on whether links are followed, so it is kept together with that mode and
    // made anew when the mode differs.
    if (!visibleCount_ || countedFollowingLinks_ != FollowsLinks()) {
        visibleCount_ = 0;
        countedFollowingLinks_ = FollowsLinks();
        for (int place = 1; place <= records_.GetFullCount(); ++place) {
            if (IsShown(*records_.GetFullAt(place))) ++*visibleCount_;
        }
    }
    return *visibleCount_;
}

int SplitColumnList::CountVisible(int from, int to) const {
    // A start below 1 counts nothing, whereas an end beyond the last column is cut back to it.
    if (from < 1) return 0;
    int count = 0;
    for (int position = from; position <= std::min(to, GetCount()); ++position) {
        if (IsVisible(position)) ++count;
    }
    return count;
}

int SplitColumnList::NthVisible(int n) const {
    // With columns 2, 4 and 5 visible, n = 2 starts at 2 and steps once to 4. An n beyond the
    // visible columns runs out and gives 0, as does n below 1.
    if (n < 1) return 0;
    int position = NextVisible(1);
    while (position != 0 && --n > 0) position = NextVisible(position + 1);
    return position;
}

int SplitColumnList::NextVisible(int position, bool visibleOnly) const {
    // The given position is itself a candidate, so callers that want the one after it pass
    // position + 1. Without `visibleOnly` this merely brings the position into range, or gives 0
    // past the end.
    for (position = std::max(position, 1); position <= GetCount(); ++position) {
        if (!visibleOnly || IsVisible(position)) return position;
    }
    return 0;
}

int SplitColumnList::PrevVisible(int position) const {
    // A position past the end starts at the last column, and 0 or less finds nothing.
    for (position = std::min(position, GetCount()); position >= 1; --position) {
        if (IsVisible(position)) return position;
    }
    return 0;
}

int SplitColumnList::NextFocusable(int position) const {
    position = NextVisible(position);
    while (position != 0 && !IsFocusable(position)) position = NextVisible(position + 1);
    return position;
}

int SplitColumnList::PrevFocusable(int position) const {
    position = PrevVisible(position);
    while (position != 0 && !IsFocusable(position)) position = PrevVisible(position - 1);
    return position;
}

int SplitColumnList::GetWidthPixels(int position) const {
    return std::min(GetEffective(position).width.GetPixels(), MaxWidth);
}

int SplitColumnList::GetWidthUnits(int position) const { return GetEffective(position).width.GetUnits(); }

// Reads the position's own record, while the pixel and unit widths come from the record that it is
// shown by.
int SplitColumnList::GetWidthRaw(int position) const { return GetAt(position).width.Get(ExtentMode::Raw); }

int SplitColumnList::GetInnerWidth(int position) const {
    // Half a unit is added as margin, which SetWidth takes off again. With a unit of 8 and 60
    // pixels this gives 64.
    return GetWidthPixels(position) + GetEffective(position).width.Unit() / 2;
}

int SplitColumnList::GetWidth(int position) const { return GetInnerWidth(position) + GetDividerWidth(position); }

template <class Change>
void SplitColumnList::ChangeWidth(int position, Change change) {
    SplitColumn* record = Find(position);
    // No chain is longer than the list, unless its links go round in a circle.
    for (int left = records_.GetFullCount(); record && left > 0; --left) {
        // Each record along the chain gets the width, so the position's own record and the one
        // that it is shown by agree. When links are not followed only the first one changes.
        change(record->width);
        record = FollowsLinks() ? FindLinked(*record) : nullptr;
    }
}

void SplitColumnList::SetWidthValue(int position, int value) {
    ChangeWidth(position, [value](Extent& width) { width.SetValue(value); });
}

// A negative value stands for a count of units, so 3 units are stored as -3; a negative count
// becomes 0.
void SplitColumnList::SetWidthInUnits(int position, int count) { SetWidthValue(position, -std::max(count, 0)); }

void SplitColumnList::SetWidthRaw(int position, int raw) {
    ChangeWidth(position, [raw](Extent& width) { width.SetRaw(raw); });
}

void SplitColumnList::SetWidthPixels(int position, int pixels) {
    pixels = std::clamp(pixels, 0, MaxWidth);
    ChangeWidth(position, [pixels](Extent& width) {
        // A width kept in units stays so, rounded to the nearest: with a unit of 8, 60 pixels give
        // (4 + 60) / 8 = 8 and are stored as -8, while 59 give -7.
        width.SetValue(width.IsInUnits() ? -((width.Unit() / 2 + pixels) / width.Unit()) : pixels);
    });
}

void SplitColumnList::SetWidth(int position, int fullWidth) {
    const SplitColumn& record = GetAt(position);
    const int pixels = std::max(fullWidth, 0) - (record.width.Unit() / 2 + record.DividerWidth());
    // With a unit of 8 and a divider of 1, a full width of 65 leaves 65 - 5 = 60. A remainder
    // smaller than the divider becomes 0, which also keeps a negative one from being taken as a
    // count of units.
    SetWidthValue(position, pixels < record.DividerWidth() ? 0 : pixels);
}

bool SplitColumnList::SetDividerStyle(int position, DividerStyle style) {
    SplitColumn* record = Find(position);
    // True only when the style differs from the former one; a missing column gives false.
    return record && std::exchange(record->dividerStyle, style) != style;
}

}  // namespace vtl
