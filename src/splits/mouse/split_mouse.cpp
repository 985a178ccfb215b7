/*
 * Turns the presses, moves and releases over one split into gestures. A press may start a drag,
 * hold a button in a heading, footer or cell, or do both. Moves go to the drag if there is one;
 * otherwise they may turn a held heading button, a grouped column or a cell into a drag. A release
 * takes the drag off the screen and frees the mouse before the click or the drag's end is
 * reported. The drag and the split's gesture are set and cleared together, and calls that reach
 * the owner may end the split, hence the IsGone checks.
 */
#include "splits/mouse/split_mouse.h"

#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "grid/input/mouse_capture.h"
#include "grid/input/mouse_router.h"
#include "grid/model/grid_column.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_area.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/cell_button_press.h"
#include "splits/mouse/click.h"
#include "splits/mouse/column_drag.h"
#include "splits/mouse/column_sizing.h"
#include "splits/mouse/live_column_move.h"
#include "splits/mouse/row_sizing.h"
#include "splits/mouse/selection_drags.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// How far the pointer goes before a press on a heading's button or on a cell turns into a drag.
constexpr int DragDistance = 4;
constexpr int NotSunken = -1;

// Goes by the cursor that is showing, so that a press does what the cursor announced.
bool IsOnColumnBorder(const Split& split) {
    return split.GetCursorKind() == CursorKind::ColumnSize || split.GetCursorKind() == CursorKind::HiddenColumnSize;
}

bool IsGrouped(const Split& split, int position) { return split.Columns().GetGridColumn(position).grouped; }

}  // namespace

SplitMouse::~SplitMouse() = default;

void SplitMouse::StartGesture(std::shared_ptr<Drag> drag, POINT at) {
    // Lines and pictures go over what the screen shows, which must not be waiting for a paint. The paint may reach
    // the owner.
    if (!split_.IsGone()) UpdateWindow(split_.Window());
    // The paint may have ended the split or started another gesture, and a running one is not
    // replaced.
    if (split_.IsGone() || drag_) return;
    drag_ = drag;
    split_.gesture = drag->Kind();
    split_.OwnerGrid().Capture().BeginCapture(split_);
    drag->Begin(at);
}

void SplitMouse::StartSizing(std::shared_ptr<Drag> drag, POINT at, bool holdsCellButton) {
    PutEditorAway();
    // The held button is painted before the sizing line goes over it; a paint after the line would cut a piece out.
    if (holdsCellButton && split_.IsCurrent()) HoldCellButton(at);
    if (!split_.IsGone() && !split_.Editing().RefuseWhileEditing()) StartGesture(std::move(drag), at);
}

std::shared_ptr<Drag> SplitMouse::StopGesture() {
    // Taken out first, so that a nested call finds no drag and does nothing. The caller decides
    // whether the returned drag hears End, Abandon or neither.
    std::shared_ptr<Drag> drag = std::exchange(drag_, nullptr);
    if (!drag) return nullptr;
    split_.gesture = Gesture::None;
    split_.OwnerGrid().Mouse().CancelRepeatedMove();
    drag->Erase();
    split_.OwnerGrid().Capture().ConfineCursor(nullptr);
    ReleaseMouse();
    return drag;
}

void SplitMouse::CancelGesture() {
    // The drag returned here is dropped without End or Abandon; AbandonGesture is the one that
    // lets it undo or report.
    StopGesture();
    ReleaseBandButton();
    ReleaseCellButton();
    pressedGroupColumn_ = 0;
}

void SplitMouse::AbandonGesture() {
    buttonDown = false;
    firstMove_ = false;
    const std::shared_ptr<Drag> drag = StopGesture();
    ReleaseBandButton();
    ReleaseCellButton();
    pressedGroupColumn_ = 0;
    // Abandon comes after the mouse is free, as it may reach the owner, and the split is tested
    // again after it.
    if (drag && !split_.IsGone()) drag->Abandon();
    if (!split_.IsGone()) split_.UpdateCursorAtPointer();
}

void SplitMouse::ReleaseMouse() {
    MouseCapture& capture = split_.OwnerGrid().Capture();
    // Another split may hold the capture by now, and must not lose it.
    if (capture.CaptureMode() == &split_) capture.EndCapture();
}

void SplitMouse::PutEditorAway() {
    split_.Editing().CommitModifiedEdit();
    split_.Editing().RemoveEditor(true);
}

void SplitMouse::OnButtonDown(int x, int y) {
    const POINT at{x, y};
    CancelGesture();
    downPoint_ = at;
    travel_ = {};
    firstMove_ = true;
    if (split_.GetCursorKind() == CursorKind::RowSize) {
        return StartSizing(std::make_shared<RowSizing>(split_, RowSizingTrack()), at);
    }
    if (!split_.options.allowColumnSizing) return;

    const SplitGeometry& geometry = split_.Geometry();
    if (auto sizing = IsOnColumnBorder(split_) ? ColumnSizingAt(at) : nullptr) {
        return StartSizing(std::move(sizing), at, SizingHoldsCellButton());
    } else if (const int heading = geometry.HeaderColumnFromPoint(x, y); heading >= 1) {
        return PressHeading(heading, at);
    } else if (const int footer = geometry.FooterColumnFromPoint(x, y); footer >= 1) {
        split_.Editing().CommitModifiedEdit();
        if (split_.Columns().HasFooterButton(footer)) PressBandButton({footer, rows::Footer});
    } else {
        // A grouped column is only noted here; OnMouseMove starts its drag once the pointer has
        // moved.
        pressedGroupColumn_ = split_.OwnerGrid().Grouping().GroupHeaderFromPoint(x, y);
        if (pressedGroupColumn_ != 0) PutEditorAway();
    }
    if (split_.IsCurrent()) HoldCellButton(at);
}

std::shared_ptr<Drag> SplitMouse::ColumnSizingAt(POINT at) const {
    const int position = split_.Geometry().SizingColumnFromPoint(at.x, at.y);
    return position > 0 ? std::make_shared<ColumnSizing>(split_, position) : nullptr;
}

RECT SplitMouse::RowSizingTrack() const {
    const RECT data = split_.Geometry().GetDataArea();
    const int selectorWidth = split_.GetRecordSelectorWidth();
    // With data 400 wide and selectors 20 wide, 380 are trimmed away, which leaves a strip as wide
    // as the selectors.
    return selectorWidth == 0 ? data : split_.Geometry().Trimmed(data, 0, Width(data) - selectorWidth);
}

void SplitMouse::PressHeading(int heading, POINT at) {
    PutEditorAway();
    const Grid& grid = split_.OwnerGrid();
    const SplitColumnList& columns = split_.Columns();
    // Putting the editor away may have changed the columns since the heading was found.
    if (!columns.Contains(heading)) return;

    if (MaySelectColumns()) {
        const bool movable = (split_.options.allowColMove || grid.options.designMode) && !IsGrouped(split_, heading);
        // Dragging is tried before selecting, or a press on the selection would replace it instead
        // of moving it.
        if (movable && DragsSelection(heading)) return StartGesture(std::make_shared<ColumnDrag>(split_, 0), at);
        if (SelectsColumn(heading)) {
            split_.Selection().SetRowsAside();
            return StartGesture(std::make_shared<ColumnSelect>(split_, heading), at);
        }
    }
    if (columns.HasHeaderButton(heading)) PressBandButton({heading, rows::Heading});
    // An exchange needs two visible columns. The heading's button may be sunken already, so one
    // press can do both.
    const bool movesLive = split_.options.allowColMove && !grid.view.columnSelection && columns.VisibleCount() >= 2;
    if (movesLive && !split_.Editing().RefuseWhileEditing()) {
        StartGesture(std::make_shared<LiveColumnMove>(split_, heading), at);
    }
}

void SplitMouse::PressBandButton(CellAddress cell) {
    // SetBandButtonSunken reads bandButton_ without a test, so it is filled first and must be set
    // whenever that is called.
    bandButton_ = cell;
    SetBandButtonSunken(true);
    split_.OwnerGrid().Capture().BeginCapture(split_);
}

void SplitMouse::SetBandButtonSunken(bool sunken) {
    const auto [position, band] = *bandButton_;
    const int shown = sunken ? position : NotSunken;
    if (std::exchange(band == rows::Heading ? sunkenHeading : sunkenFooter, shown) == shown) return;
    RepaintBandCell(split_, position, rows::Heading);
    RepaintBandCell(split_, position, rows::Footer);
}

bool SplitMouse::IsOnBandButton(POINT at) const {
    if (!bandButton_) return false;
    const SplitGeometry& geometry = split_.Geometry();
    return bandButton_->position == (bandButton_->row == rows::Heading ? geometry.HeaderColumnFromPoint(at.x, at.y)
                                                                       : geometry.FooterColumnFromPoint(at.x, at.y));
}

void SplitMouse::TrackBandButton(POINT at) {
    const auto [position, band] = *bandButton_;
    const bool movable = band == rows::Heading && split_.options.allowColMove && !IsGrouped(split_, position);
    // Up to 3 pixels the button sinks and rises with the pointer; from 4 a movable heading becomes
    // a drag.
    if (!movable || !HasTravelled(DragDistance)) return SetBandButtonSunken(IsOnBandButton(at));

    split_.Selection().SelectColumnRange(position, position);
    // The button lets go of the mouse before the drag captures it; the other way round, the
    // release would end the drag's capture.
    ReleaseBandButton();
    const auto drag = std::make_shared<ColumnDrag>(split_, 0);
    StartGesture(drag, downPoint_);
    drag->Track(drag->WithinLimits(at));
}

bool SplitMouse::ReleaseBandButton() {
    if (!bandButton_) return false;
    SetBandButtonSunken(false);
    bandButton_.reset();
    ReleaseMouse();
    return true;
}

void SplitMouse::HoldCellButton(POINT at) {
    if (split_.IsGone()) return;
    const std::optional<CellAddress> cell = split_.Geometry().CellFromPoint(at.x, at.y);
    // Without vtl:: the member of the same name would hide this function.
    if (!cell || !vtl::IsOnCellButton(split_, *cell, at.x)) return;
    pressedCell = *cell;
    split_.current.buttonPressed = true;
    split_.OwnerGrid().Capture().BeginCapture(split_);
    split_.Invalidator().InvalidateCellRange(cell->position, cell->row);
}

void SplitMouse::ReleaseCellButton() {
    // Cleared first, so that a second call does nothing.
    const CellAddress cell = std::exchange(pressedCell, {});
    if (cell == CellAddress{}) return;
    split_.current.buttonPressed = false;
    ReleaseMouse();
    if (!split_.IsGone()) split_.Invalidator().InvalidateCellRange(cell.position, cell.row);
}

bool SplitMouse::IsOnCellButton(int x, int y) const {
    const CellAddress current{split_.current.column, split_.CurrentCellRow()};
    return split_.Geometry().CellFromPoint(x, y) == current && vtl::IsOnCellButton(split_, current, x);
}

bool SplitMouse::HasTravelled(int distance) const { return travel_.cx >= distance || travel_.cy >= distance; }

// With an average character 7 wide, up to 3 pixels sideways still make a click, and cell range
// selection starts at 4.
bool SplitMouse::IsClick() const {
    return travel_.cx <= split_.metrics.averageCharWidth / 2 && travel_.cy <= split_.metrics.normalLineHeight / 2;
}

void SplitMouse::OnMouseMove(int x, int y) {
    const POINT at{x, y};
    // Keeps the greatest distance, not the present one: a pointer that went 10 away and came back
    // still counts as having travelled 10.
    travel_ = {std::max(travel_.cx, std::abs(x - downPoint_.x)), std::max(travel_.cy, std::abs(y - downPoint_.y))};
    // The copy keeps the drag alive if the gesture is ended while it tracks.
    if (const std::shared_ptr<Drag> drag = drag_) return drag->Track(drag->WithinLimits(at));
    if (bandButton_) return TrackBandButton(at);

    const Grid& grid = split_.OwnerGrid();
    const bool holdsGroupColumn = buttonDown && pressedGroupColumn_ != 0 && HasTravelled(1);
    if (holdsGroupColumn && grid.Grouping().GroupHeaderFromPoint(x, y) == pressedGroupColumn_) {
        return StartGesture(std::make_shared<ColumnDrag>(split_, pressedGroupColumn_), at);
    }
    if (split_.GetCursorKind() != CursorKind::None) return;
    const bool selectsRanges = grid.options.cellRangeSelection && split_.AllowsCellRangeSelect();
    if (selectsRanges && buttonDown && HasTravelled(split_.metrics.averageCharWidth / 2 + 1)) BeginCellRangeSelect(at);
    if (!split_.IsGone()) TrackMouse(at);
}

void SplitMouse::BeginCellRangeSelect(POINT at) {
    if (split_.Editing().CommitModifiedEdit()) return;
    const std::optional<CellAddress> cell = split_.Geometry().CellFromPoint(at.x, at.y);
    if (!cell || cell->position < 1 || cell->row < 1 || IsGrouped(split_, cell->position)) return;
    split_.Editing().RemoveEditor(true);
    split_.Selection().SetRowsAside();
    StartGesture(std::make_shared<CellRangeSelect>(split_, *cell), at);
}

void SplitMouse::TrackMouse(POINT at) {
    // The flag is tested last, so it is spent only once the distance is reached, and one press
    // makes at most one request.
    if (buttonDown && HasTravelled(DragDistance) && std::exchange(firstMove_, false)) RequestCellDrag();

    const POINT before = std::exchange(hoverPoint, at);
    const bool moved = before.x != at.x || before.y != at.y;
    const Grid& grid = split_.OwnerGrid();
    // Windows also reports moves without motion; those must not change the current row.
    if (!moved || !grid.options.rowTracking) return;
    const std::optional<CellAddress> cell = split_.Geometry().CellFromPoint(at.x, at.y);
    if (cell && cell->row >= 1 && cell->row != grid.currentRow) split_.SetCurrentCell(split_.current.column, cell->row);
}

void SplitMouse::RequestCellDrag() {
    // Uses the point of the press, as the pointer may be over another cell by now. Outside the
    // cells, row and column keep their defaults.
    CellDragRequest request{.split = split_.Number(), .start = downPoint_};
    if (const auto cell = split_.Geometry().CellFromPoint(downPoint_.x, downPoint_.y)) {
        request.row = cell->row;
        request.column = split_.Columns().GetColumnNumber(cell->position);
    }
    split_.OwnerGrid().OwnWindow().Send(msg::BeginCellDrag, request);
}

void SplitMouse::OnButtonUp(int x, int y) {
    const POINT at{x, y};
    const Gesture gesture = split_.gesture;
    const bool sized = gesture == Gesture::ColumnSizing || gesture == Gesture::RowSizing;
    const bool moved = gesture == Gesture::LiveColumnMove || gesture == Gesture::ColumnDrag;
    // Worked out before the steps below, which clear bandButton_. A press that wandered off and
    // came back to its heading button still counts as a click.
    const bool clicks = !sized && !moved && (IsClick() || (IsOnBandButton(at) && bandButton_->row == rows::Heading));

    // The mouse is free before the owner hears anything, since it may put up a dialog.
    ReleaseCellButton();
    const std::shared_ptr<Drag> drag = StopGesture();
    bool placesEditor = ReleaseBandButton();
    firstMove_ = false;
    pressedGroupColumn_ = 0;

    if (clicks) OnClick(split_, at);
    if (drag && !split_.IsGone()) drag->End(drag->WithinLimits(at));
    const Grid& grid = split_.OwnerGrid();
    // After sizing, the editor returns unless a selection exists or the window answers the message
    // with a nonzero value.
    if (sized && !split_.Selection().Exists() && !grid.OwnWindow().Send(msg::KeepEditorAway)) placesEditor = true;
    if (split_.IsGone()) return;
    if (placesEditor && split_.options.allowEditing) split_.Editing().PlaceEditor(grid.currentRow);
    split_.UpdateCursorAtPointer();
}

void SplitMouse::OnDoubleClick(int x, int y) {
    EditSession& editing = split_.Editing();
    const int position = IsOnColumnBorder(split_) ? split_.Geometry().SizingColumnFromPoint(x, y) : 0;
    if (position > 0 && !editing.CommitModifiedEdit()) {
        editing.RemoveEditor(true);
        if (!editing.RefuseWhileEditing()) AutoFitColumn(split_, position);
    }
    if (split_.options.allowEditing && !split_.IsGone()) editing.PlaceEditor(split_.OwnerGrid().currentRow);
}

void SplitMouse::RedrawDropMarker() {
    // The cast holds because the gesture is taken from the drag's own kind, and both are cleared
    // together.
    if (split_.gesture == Gesture::ColumnDrag) static_cast<ColumnDrag&>(*drag_).RedrawDropMarker();
}

}  // namespace vtl
