/*
 * Turns a press of the mouse button at a point into its effect on the grid. The entry function
 * sorts the point into group area, row selection, heading or footer, and data cell or filter bar;
 * the last two go to an object that lives for one click. That object commits the open edit, asks
 * the owner for leave to move, makes the cell current, and then presses its button, changes its
 * value or passes the focus on. The owner's handlers run in between and may destroy the split,
 * refuse the move or renumber rows, so state is checked again after such calls.
 */
#include "splits/mouse/click.h"

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/input/input_source.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_styler.h"
#include "splits/cells/cell_values.h"
#include "splits/cells/choice_cells.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_area.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/cell_button_press.h"
#include "splits/mouse/drag.h"
#include "splits/paint/choice_painters.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The key that `msg::MayEdit` and the choice cells are given for a click.
constexpr int NoKey = 0;

bool IsSelectionKeyDown() { return Input().IsKeyDown(VK_CONTROL) || Input().IsKeyDown(VK_SHIFT); }

bool SelectsRows(const Split& split) {
    return split.GetCursorKind() == CursorKind::RowSelect || split.OwnerGrid().options.extendedSelection;
}

/// True when the owner allows it, and the split is still there.
bool OwnerAllows(const Split& split, GridEvent event, int a = 0, int b = 0) {
    // A true result from the event is the owner's refusal. The split is tested after the event
    // because the handler may have destroyed it.
    return !split.OwnerGrid().Owner().FireEvent(event, a, b) && !split.IsGone();
}

/// A grid whose input another window relays, as a combo's edit does for its list, gives the focus to that window: a
/// click on a simple combo's list brings the focus to the combo's edit, and one on an open drop-down leaves it there,
/// where the container would hear that the control lost it if the list took it.
void FocusOnClick(const Split& split) {
    if (split.IsGone()) return;
    const GridOptions& options = split.OwnerGrid().options;
    // A relay that gets the mouse but not the keys does not count: the split then takes the focus
    // itself.
    const HWND relay = options.forwardedKeys ? options.mouseTargetWindow : nullptr;
    const HWND target = relay ? relay : split.Window();
    if (GetFocus() != target) SetFocus(target);
}

void ClickOutsideCells(Split& split, POINT at) {
    if (!split.HasFocus()) FocusOnClick(split);
    const int column = split.OwnerGrid().Grouping().GroupHeaderFromPoint(at.x, at.y);
    if (column != 0) NotifyAboutColumn(split, column, Notification::GroupHeadingClicked);
}

void ClickRow(Split& split, int row) {
    if (row < 1 || !SelectsRows(split)) return;
    split.Outline().CloseExpandObject(false);
    // The edit is committed before anything is selected, so a refused value leaves the selection
    // as it was.
    if (!split.Editing().CommitEdit() || split.IsGone()) return;
    // With Ctrl or Shift held the owner is not asked, nor is it for the row that is already
    // current.
    if (row != split.OwnerGrid().currentRow && !IsSelectionKeyDown()) {
        if (!OwnerAllows(split, GridEvent::CellChanging) || !OwnerAllows(split, GridEvent::RowChanging, 0, row)) return;
    }
    split.Selection().SelectRowRange(0, row);
    split.Editing().RemoveEditor(true);
}

/// Where a click in a column that takes no focus goes instead.
int FocusableStandIn(const Split& split, int position) {
    const SplitColumnList& columns = split.Columns();
    const int current = split.current.column;
    if (columns.Contains(current) && columns.IsVisible(current) && columns.IsFocusable(current)) return current;
    const int first = columns.NextFocusable(split.viewport.leftColumn);
    return first != 0 ? first : position;
}

/// The point is in the room for the glyph that opens and closes a group.
bool IsOnGroupGlyph(const Split& split, CellAddress cell, int x) {
    if (cell.row < 1 || split.HasExpandObject() || split.Columns().GetGroupLevel(cell.position) == 0) return false;
    // A group's glyph is looked for where a nested group starts, and also in the leftmost column
    // of the view.
    if (cell.position != split.viewport.leftColumn && !split.Outline().IsNestedGroupStart(cell.position)) return false;
    const SplitGeometry& geometry = split.Geometry();
    const int intoCell = geometry.Beyond(x, geometry.NearEdge(geometry.GetCellRect(cell.position, cell.row)));
    // No lower bound is needed, since the cell was found from this same point.
    return intoCell <= SplitGeometry::GroupIndent;
}

void CycleValue(Split& split, int position, int row) {
    const CellText shown = split.Values().GetCellDisplayText(position, row);
    const ValueItemList* const items = split.Columns().GetGridColumn(position).ValueItems();
    // An empty list would make the remainder below divide by zero.
    if (!items || items->Count() == 0) return;
    // Wraps round at the end: with three items and the last one shown, (2 + 1) % 3 gives item 0.
    const CellText next = items->GetDisplay((items->FindByDisplay(shown) + 1) % items->Count());

    Grid& grid = split.OwnerGrid();
    const int column = split.Columns().GetColumnNumber(position);
    std::string text = next.GetText();
    // The owner can turn the value down at either step, and then nothing is marked or repainted.
    if (!grid.Owner().CheckCellValue(column, row, next, text) || !grid.Owner().StoreCellValue(column, row, next))
        return;
    split.Editing().storedWithoutEdit = true;
    // No split is named as the one to leave out, so this one's cell is invalidated too.
    grid.AllSplits().ForEachOtherSplitInvalidateCell(nullptr, column, row);
}

/// A click on a data cell or on the filter bar. What it hits is settled at the start, since the split may scroll.
class CellClick {
public:
    CellClick(Split& split, POINT at, CellAddress hit, int position);

    void Run();

private:
    int Column() const { return columns_.GetColumnNumber(position_); }
    ValueItemFlags Presentation() const { return columns_.GetGridColumn(position_).GetValueItemFlags(); }

    void TakeOverFromOtherSplits();
    bool MayMove();
    bool SelectsRowInstead();
    bool StartsEditing();
    bool MakeCellCurrent(bool edits);
    void ScrollCutRowIn();
    bool ChangesByClick() const;
    void PassFocusOn() const;
    void ChangeValue();
    bool IsLocked() const;

    Split& split_;
    Grid& grid_;
    SplitColumnList& columns_;
    const POINT at_;
    // Differs from `position_` when the click fell on a column that takes no focus and was
    // diverted to another.
    const CellAddress hit_;
    // Measured before any scroll, to match `at_`, which is also in the coordinates of the press.
    const RECT hitRect_;
    const bool onGroupGlyph_;
    const bool filterBar_;
    /// The cell that is to become current. For the filter bar the row is the grid's current one.
    const int position_;
    // Not constant, unlike its neighbours: scrolling a cut row into view may give the row another
    // number.
    int row_;
    // This and `hadFocus_` record the state before the click. Run itself changes both the focus
    // and the current cell, so they cannot be asked for later.
    const bool wasCurrent_;
    const bool hadFocus_;
};

// `row_` is worked out from `grid_` and `filterBar_`, so those must stay declared ahead of it.
// `wasCurrent_` compares the hit row, not `row_`; otherwise a click on the filter bar could pass
// for one on the current data row.
CellClick::CellClick(Split& split, POINT at, CellAddress hit, int position)
    : split_(split),
      grid_(split.OwnerGrid()),
      columns_(split.Columns()),
      at_(at),
      hit_(hit),
      hitRect_(split.Geometry().GetCellRect(hit.position, hit.row)),
      onGroupGlyph_(IsOnGroupGlyph(split, hit, at.x)),
      filterBar_(hit.row == rows::FilterBar),
      position_(position),
      row_(filterBar_ ? grid_.currentRow : hit.row),
      wasCurrent_(split.IsCurrent() && position == split.current.column && hit.row == split.CurrentCellRow()),
      hadFocus_(split.HasFocus()) {}

void CellClick::Run() {
    const bool showsButton = wasCurrent_ || columns_.GetCellFlags(position_).buttonAlways;
    // Settled before the focus moves or anything scrolls. A diverted click never counts as one on
    // the button.
    const bool onButton = showsButton && position_ == hit_.position && IsOnCellButton(split_, hit_, at_.x);
    TakeOverFromOtherSplits();
    if (split_.IsGone()) return;
    // The cell is already current, so its button acts now with no move. A button on another cell
    // is pressed further down, deferred until the cell has been painted as current.
    if (onButton && wasCurrent_ && split_.options.holdsCurrentCell) return PressCellButton(split_, false);

    // Holds for the rest of the click, and is true in just the case where MayMove puts the
    // CellChanging question to the owner itself.
    const ScopedValue asked(grid_.Splits().skipChangeEvent, !wasCurrent_);
    if (!MayMove()) return;
    split_.current.SetFilterBarCurrent(filterBar_);
    // If another split is still current, the row is selected in MakeCellCurrent instead, after the
    // switch.
    if (split_.IsCurrent() && SelectsRowInstead()) return;
    if (!split_.options.holdsCurrentCell || !columns_.IsFocusable(position_)) return;

    const bool edits = StartsEditing();
    if (!MakeCellCurrent(edits)) return;
    if (onButton) return PressCellButton(split_, true);
    edits || ChangesByClick() ? ChangeValue() : PassFocusOn();
    if (onGroupGlyph_ && !split_.IsGone()) {
        // Takes the clicked column, which owns the glyph, but the row as it is numbered after the
        // scroll.
        split_.Outline().CallGroupOutline(row_, hit_.position, columns_.GetGroupLevel(hit_.position),
                                          OutlineOperation::Toggle);
    }
}

void CellClick::TakeOverFromOtherSplits() {
    grid_.AllSplits().InvalidateOtherFilterCells(&split_);
    grid_.AllSplits().ClearOtherFilterBars(&split_);
    // A split that is not current yet sends this later, once it has become so.
    if (split_.IsCurrent()) split_.NotifyOwner(Notification::MoveAccepted);
    if (columns_.IsFocusable(position_)) FocusOnClick(split_);
}

bool CellClick::MayMove() {
    const GridColumn* const column = &columns_.GetGridColumn(position_);
    // The open edit may be in another split, so it is the current split's that is committed.
    if (!grid_.CurrentSplit().Editing().CommitEdit() || split_.IsGone()) return false;
    if (!wasCurrent_ && !OwnerAllows(split_, GridEvent::CellChanging)) return false;
    // A click within the current row, say on another column of row 5, asks just about the cell,
    // unless the grid is set to report the row each time.
    const bool asksAboutRow = grid_.options.alwaysReportRow || row_ != grid_.currentRow;
    if (asksAboutRow && !OwnerAllows(split_, GridEvent::RowChanging, Column(), row_)) return false;
    // The click was on a column that the owner may have moved or removed meanwhile.
    return &columns_.GetGridColumn(position_) == column && row_ <= grid_.rowCount;
}

/// With extended selection the click selects the row and goes on; in the selection margin it ends there.
bool CellClick::SelectsRowInstead() {
    if (!SelectsRows(split_)) return false;
    split_.Selection().SelectRowRange(Column(), row_);
    return !grid_.options.extendedSelection || split_.IsGone();
}

// The first click on a cell places it; a later one edits, provided the cell was current and the
// split had the focus before the press. The grid's own editing option does not bind the filter
// bar, but the split's does. An expanded group is not edited.
bool CellClick::StartsEditing() {
    const bool allowed = (grid_.options.allowEditing || filterBar_) && split_.options.allowEditing;
    if (!allowed || !wasCurrent_ || !hadFocus_ || columns_.KeepsEditor(position_)) return false;
    unsigned flags = 0;
    if (!filterBar_) split_.Outline().IsGroupExpanded(row_, position_, flags);
    return !(flags & outline::Expanded);
}

bool CellClick::MakeCellCurrent(bool edits) {
    // The editor goes first, before the scrolling below can move the cell from under it.
    split_.Editing().RemoveEditor(true);
    if (!filterBar_) ScrollCutRowIn();
    const ExposeCellMode expose = grid_.options.exposeCellMode;
    // For editing, a partly visible column is left cut only under Never; for a mere move it is
    // left so under everything but OnSelect.
    const bool mayStayCut = edits ? expose == ExposeCellMode::Never : expose != ExposeCellMode::OnSelect;
    split_.Scroller().EnsureColumnVisible(position_, mayStayCut);
    if (split_.IsGone()) return false;

    if (!split_.IsCurrent()) {
        grid_.Splits().SetCurrentSplit(split_);
        // The switch may not have taken place, so it is tested rather than assumed.
        if (!split_.IsCurrent()) return false;
        split_.NotifyOwner(Notification::MoveAccepted);
        if (split_.IsGone() || SelectsRowInstead()) return false;
    }
    // Set just while the cell is placed, so that the edit session can tell a click from other
    // moves.
    const ScopedValue byClick(split_.Editing().placingForClick, true);
    split_.SetCurrentCell(position_, row_);
    return !split_.IsGone();
}

// Applies to a last row that is partly hidden. A row that is also the first in view is left alone,
// as scrolling could not show more of it.
void CellClick::ScrollCutRowIn() {
    const Viewport& viewport = split_.viewport;
    const int place = row_ - viewport.firstVisibleRow;
    if (row_ != viewport.lastVisibleRow || place == 0 || place < viewport.fullVisibleRows) return;
    const int cutRows = viewport.visibleRows - viewport.fullVisibleRows;
    // Say rows 10 to 15 are in view and 15 is cut: place is 5, cutRows is 1, and the top becomes
    // row 11. Then 11 + 5 - 1 is 15 again; had the owner renumbered the top row to 12, the clicked
    // row would be 16.
    split_.Scroller().ScrollToTopRow(viewport.firstVisibleRow + cutRows);
    // The owner may renumber the rows as it brings the next one in.
    row_ = viewport.firstVisibleRow + place - cutRows;
}

bool CellClick::ChangesByClick() const {
    const ValueItemFlags flags = Presentation();
    return !filterBar_ && (flags.Has(ValueItemFlags::Cycle) || flags.Presentation() == ValuePresentation::CheckBox ||
                           flags.Presentation() == ValuePresentation::RadioButtons);
}

void CellClick::PassFocusOn() const {
    const HWND editor = split_.Editing().EditorWindow();
    if (!editor || !IsWindowVisible(editor) || columns_.KeepsEditor(position_)) {
        FocusOnClick(split_);
        return;
    }
    POINT at = at_;
    MapWindowPoints(split_.Window(), editor, &at, 1);
    // The press is repeated for the editor in its own coordinates, so that it reacts at the
    // clicked point. Posting lets this click finish first, and the release follows at once so that
    // the editor does not wait for one.
    PostMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(at));
    PostMessageA(editor, WM_LBUTTONUP, 0, PointToLParam(at));
}

void CellClick::ChangeValue() {
    // A click that was diverted from another column has not touched this cell's box or buttons.
    if (position_ != hit_.position) return;
    int item = ValueItemList::NoItem;
    if (const auto buttons = filterBar_ ? nullptr : columns_.GetValueItemLayout(position_)) {
        // The buttons are drawn inside the cell's border and insets, which a scroll since the press has not moved.
        // The owner may be asked for the cell's style.
        const SplitGeometry& geometry = split_.Geometry();
        const RECT cell = geometry.GetCellRect(hit_.position, hit_.row);
        const RECT choices = geometry.GetChoiceRect(hit_.position, hit_.row);
        if (split_.IsGone()) return;
        // Adds the choices' present inset to the cell's place at the press. If the cell was at 100
        // and has scrolled to 40 with its choices at 43, they are tested at 103, where the user
        // saw them.
        item = buttons->HitTest(hitRect_.left + choices.left - cell.left, hitRect_.top + choices.top - cell.top, at_.x,
                                at_.y);
        // A click between the buttons chooses nothing.
        if (item == ValueItemList::NoItem) return;
    }
    split_.Invalidator().InvalidateCurrentCell();
    // Paints the cell in its new state right away, before the question below can hold things up.
    UpdateWindow(split_.Window());
    if (!grid_.OwnWindow().Send(msg::MayEdit, NoKey) || IsLocked() || split_.IsGone()) return;

    // Cells that do not change by a click open an editor. For the others the check box is tried
    // first, then cycling; what is left is a set of radio buttons, which needs the item found
    // above.
    if (!ChangesByClick()) return split_.Editing().BeginEdit(true);
    if (ToggleCheckValue(split_, NoKey)) return;
    if (Presentation().Has(ValueItemFlags::Cycle)) return CycleValue(split_, position_, grid_.currentRow);
    ChooseRadioValue(split_, NoKey, item);
}

bool CellClick::IsLocked() const {
    GridStyle style;
    // A cell for which no style is found counts as unlocked, as does the filter bar.
    return !filterBar_ && split_.Styler().GetCellStyle(style, position_, row_) && style.GetFlag(style_mask::Locked);
}

}  // namespace

void OnClick(Split& split, POINT at) {
    if (!split.options.holdsCurrentCell && split.GetCursorKind() != CursorKind::None) return;
    const std::optional<CellAddress> cell = split.Geometry().CellFromPoint(at.x, at.y);
    const bool inGroupArea = split.OwnerGrid().Grouping().IsPointInGroupArea(at);
    if (!split.viewport.hasVisibleColumns && !inGroupArea) return;
    if (!cell) return ClickOutsideCells(split, at);

    const Grid& grid = split.OwnerGrid();
    const auto [position, row] = *cell;
    // Position 0 belongs to no column, so the click is for the row. Ctrl or Shift on a data row
    // does the same under extended selection, and never reaches CellClick.
    if (position == 0 || (grid.options.extendedSelection && IsSelectionKeyDown() && row >= 1)) {
        return ClickRow(split, row);
    }
    if (row == rows::Heading || row == rows::Footer) {
        return NotifyAboutColumn(split, split.Columns().GetColumnNumber(position),
                                 row == rows::Heading ? Notification::HeadingClicked : Notification::FooterClicked);
    }
    const bool focusable = split.Columns().IsFocusable(position);
    if (!focusable && row == grid.currentRow) return;
    CellClick(split, at, *cell, focusable || row < 1 ? position : FocusableStandIn(split, position)).Run();
}

}  // namespace vtl
