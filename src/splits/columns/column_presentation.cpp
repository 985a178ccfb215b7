// What a split's columns show in their cells: buttons, marks, radio buttons, check boxes and merged runs.

#include "grid/api/owner_requests.h"
#include "grid/model/column_table.h"
#include "grid/paint/grid_images.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/paint/choice_painters.h"
#include "splits/split.h"

namespace vtl {
namespace {

ValuePresentation PresentationOf(const GridColumn& column) { return column.GetValueItemFlags().Presentation(); }

}  // namespace

template <class Action>
void SplitColumnList::ForPositionOrAll(int position, Action action) {
    // Position 0 stands for every column. Any other position that has no record is passed over
    // silently.
    if (position != 0) {
        if (SplitColumn* record = Find(position)) action(*record);
        return;
    }
    for (position = 1; position <= GetCount(); ++position) action(*Find(position));
}

void SplitColumnList::SetFlag(int position, bool ColumnFlags::*flag, bool on) {
    if (SplitColumn* record = Find(position)) record->flags.*flag = on;
}

void SplitColumnList::SaveAllowSizing(int position) {
    if (SplitColumn* record = Find(position)) record->savedAllowSizing = record->flags.allowSizing;
}

// Brings back what SaveAllowSizing last kept, so the two belong in pairs. The position must exist
// here, whereas saving ignores a missing one.
void SplitColumnList::RestoreAllowSizing(int position) { SetAllowsSizing(position, GetAt(position).savedAllowSizing); }

ColumnFlags SplitColumnList::GetCellFlags(int position) const {
    ColumnFlags flags = GetAt(position).flags;
    // The button flags come from the record that the position is shown by, and all others stay its
    // own.
    const ColumnFlags& shown = GetEffective(position).flags;
    flags.dropDownButton = shown.dropDownButton;
    flags.buttonAlways = shown.buttonAlways;
    return flags;
}

ColumnFlags SplitColumnList::ComputeCellFlags(int position) {
    // Works on a copy and leaves the record's flags alone; RefreshCellFlags writes them back. The
    // two helper lookups below may create the layout or painter that they test for, which is why
    // this is not const.
    ColumnFlags flags = GetAt(position).flags;
    flags.hasMark = GetGridColumnAt(position).markRow != 0;
    flags.hasValueItemLayout = GetValueItemLayout(position) != nullptr;
    flags.hasCheckBox = GetCheckBoxHelper(position) != nullptr;
    return flags;
}

void SplitColumnList::RefreshCellFlags() {
    // Has to run again after a change of marks or value items, as the stored flags do not follow
    // those by themselves.
    for (int position = 1; position <= GetCount(); ++position) Find(position)->flags = ComputeCellFlags(position);
}

bool SplitColumnList::HasButton(int position, bool filterBar) const {
    const ColumnFlags& flags = GetAt(position).flags;
    return filterBar ? flags.filterBarButton : flags.dropDownButton;
}

bool SplitColumnList::MergesEqualCells(int position) const {
    // The column's own merge flag decides first. Otherwise, without an expand object, any group
    // level other than the grid's maximum merges: with a maximum of 2, a column at level 1 merges
    // and one at 2 does not.
    if (GetAt(position).flags.merge) return true;
    const Grid& grid = split_.OwnerGrid();
    return !grid.expand.object && GetGroupLevel(position) != grid.groupLevelMax;
}

int SplitColumnList::GetGroupLevel(int position) const {
    // With an expand object all columns count as level 1, whatever level they carry themselves.
    return split_.OwnerGrid().expand.object ? 1 : GetGridColumn(position).groupLevel;
}

const ButtonBitmap& SplitColumnList::GetButtonBitmap(int position, bool filterBar) const {
    const GridColumn& column = GetGridColumn(position);
    const ButtonBitmap& own = filterBar ? column.filterButton : column.cellButton;
    // A column without a bitmap of its own takes the grid's default for the same kind of button.
    // The result is a reference, so nothing is copied.
    return own.NormalBitmap() ? own : split_.OwnerGrid().Images().GetDefaultButtonImage(filterBar);
}

ExternalEditorWrapper* SplitColumnList::GetFormatObject(int position) const {
    return GetGridColumn(position).GetFormatObject();
}

std::optional<CellInsets> SplitColumnList::GetOwnerInsets(int position, int row) const {
    // No value means that the owner is not asked for this column, which differs from an answer of
    // zero insets.
    if (!HasOwnerInsets(position)) return std::nullopt;
    CellInsetRequest request{.split = split_.Number(), .row = row, .column = GetColumnNumber(position)};
    // The owner's answer is read from the request itself, so the insets are taken only after the
    // send has returned.
    split_.OwnerGrid().OwnWindow().Send(msg::GetCellInsets, request);
    return CellInsets{request.left, request.right};
}

std::shared_ptr<ValueItemLayout> SplitColumnList::GetValueItemLayout(int position) {
    SplitColumn* record = Find(position);
    if (!record) return nullptr;
    const GridColumn& column = GetGridColumn(position);
    // Made on first use, and only for radio buttons with an item list. Once made it is returned
    // without another look at the presentation, so a change of presentation or items needs
    // FreeValueItemLayouts to take effect.
    if (!record->valueItemLayout && PresentationOf(column) == ValuePresentation::RadioButtons && column.ValueItems()) {
        record->valueItemLayout = std::make_shared<ValueItemLayout>(split_, position);
    }
    return record->valueItemLayout;
}

std::shared_ptr<CheckBoxPainter> SplitColumnList::GetCheckBoxHelper(int position) {
    SplitColumn* record = Find(position);
    if (!record) return nullptr;
    // Kept in the same way as the layout above: an existing painter is returned even if the column
    // no longer shows check boxes, until FreeCheckBoxHelpers drops it.
    if (!record->checkBoxPainter && PresentationOf(GetGridColumn(position)) == ValuePresentation::CheckBox) {
        record->checkBoxPainter = std::make_shared<CheckBoxPainter>(split_, position);
    }
    return record->checkBoxPainter;
}

void SplitColumnList::FreeValueItemLayouts(int position) {
    // Only the record's share is given up, so a caller that still holds the layout can finish with
    // it. The next GetValueItemLayout makes a new one if the column still calls for it.
    ForPositionOrAll(position, [](SplitColumn& record) { record.valueItemLayout.reset(); });
}

void SplitColumnList::FreeCheckBoxHelpers(int position) {
    ForPositionOrAll(position, [](SplitColumn& record) { record.checkBoxPainter.reset(); });
}

void SplitColumnList::ClearCellCache(int position) {
    // Empties the cache of the position's own record only; links are not followed.
    if (SplitColumn* record = Find(position)) record->cache.Clear();
}

}  // namespace vtl
