#include "grid/tips/cell_tip_window.h"

#include <algorithm>

#include "framework/graphics/wrapped_text.h"
#include "framework/win32/rect.h"
#include "grid/api/owner_requests.h"
#include "grid/input/input_source.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_resources.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr UINT_PTR HoverTimer = 1;
constexpr int UsualDelay = 1000;

bool IsSamePoint(POINT first, POINT second) { return first.x == second.x && first.y == second.y; }

/// A data row, or one of `tip_row`.
int TipRowAt(const Split& split, POINT at) {
    const int row = split.Geometry().RowFromPoint(at.x, at.y);
    if (row > 0) return row;
    if (row == rows::Heading) return tip_row::ColumnHeading;
    if (at.y <= split.OwnerGrid().GetClientRect().top) return tip_row::EmptyArea;
    const RECT client = split.GetClientRect();
    if (at.y < client.top) {
        const bool onSplitCaption = !split.captionText.empty() && at.y >= split.GetWindowRect().top;
        return onSplitCaption ? tip_row::SplitCaption : tip_row::Caption;
    }
    const bool onFooter = at.y > client.bottom - split.metrics.FooterHeight() && at.y <= client.bottom;
    return split.options.columnFooters && onFooter ? tip_row::ColumnFooter : tip_row::EmptyArea;
}

/// The cell that a tip is measured against and anchored to; a point on none has the nearest in view.
CellAddress AnchorCell(const Split& split, int position, int tipRow) {
    const int otherRow = tipRow == tip_row::ColumnFooter ? rows::Footer : split.viewport.firstVisibleRow;
    return {position > 0 ? position : split.viewport.leftColumn, tipRow > 0 ? tipRow : otherRow};
}

RECT CutAtFarEdge(const Split& split, RECT rect) {
    const RECT client = split.GetClientRect();
    if (split.IsRightToLeft()) {
        rect.left = std::max(rect.left, client.left);
    } else {
        rect.right = std::min(rect.right, client.right);
    }
    return rect;
}

UINT DrawFlagsOf(const Split& split, bool wraps) {
    return DT_NOPREFIX | (wraps ? DT_WORDBREAK : 0) | (split.IsRightToLeft() ? DT_RTLREADING : 0);
}

/// A point on no column is measured as one line, in the cell that `AnchorCell` gives it.
bool FitsInCell(const Split& split, CellAddress cell, bool onColumn, const GridStyle& style, const std::string& text) {
    const RECT room = CutAtFarEdge(split, split.Geometry().GetCellTextRect(cell.position, cell.row, false));
    const UINT flags = DrawFlagsOf(split, onColumn && style.GetFlag(style_mask::WrapText));
    const SIZE extent = TipMeasure{style, text}.Extent(Width(room), flags, Height(room));
    return extent.cx <= Width(room) + 1 && extent.cy <= Height(room) + 1;
}

UINT AlignmentFlag(CellAlignment alignment) {
    if (alignment == CellAlignment::Right) return DT_RIGHT;
    return alignment == CellAlignment::Center ? DT_CENTER : DT_LEFT;
}

}  // namespace

CellTipWindow::CellTipWindow(Grid& grid) : TipWindow(grid, Resources().cellTipClass, HoverTimer) { EnsureWindow(); }

void CellTipWindow::SetSettings(const CellTipSettings& settings) {
    settings_ = settings;
    if (settings_.delay <= 0) settings_.delay = UsualDelay;
}

void CellTipWindow::Track(POINT at, Split& split) {
    if (!trackingOn || (shown_ && IsSamePoint(at, at_))) return;
    Hide();
    if (split.IsGone() || !EnsureWindow()) return;
    at_ = at;
    split_ = &split;
    StartTimer(settings_.delay);
}

void CellTipWindow::Hide() {
    shown_ = false;
    HideWindow();
}

void CellTipWindow::ForgetSplit(const Split& split) {
    if (split_ != &split) return;
    split_ = nullptr;
    Hide();
}

void CellTipWindow::OnTimer() {
    if (!split_) return;
    const bool rests = IsSamePoint(Input().PointerIn(grid_.Window()), at_);
    if (shown_ && !rests && !PointerKeepsTip()) return Hide();
    if (shown_ || !rests) return;
    shown_ = true;
    ShowCellTip(*split_);
    if (shown_) StartTimer(WatchPeriod);
}

bool CellTipWindow::PointerKeepsTip() const {
    RECT area{};
    GetWindowRect(IsAnchored() ? Window() : grid_.Window(), &area);
    return Contains(area, Input().PointerPosition());
}

void CellTipWindow::ShowCellTip(Split& split) {
    grid_.Layout().EnsureLayout();
    const int position = split.Geometry().ColumnFromPoint(at_.x, at_.y);
    CellTipRequest request;
    request.row = TipRowAt(split, at_);
    const CellAddress cell = AnchorCell(split, position, request.row);
    GridStyle style;
    if (request.row < 1 || !split.Styler().GetCellStyle(style, cell.position, cell.row)) {
        style.Assign(split.Styles().normal);
    }
    SetTipColors(style);

    const int column = position > 0 ? split.Columns().GetColumnNumber(position) : 0;
    if (column > 0 && request.row > 0) {
        const CellText value = grid_.Owner().FetchCellText(column, request.row, true);
        if (value.GetItem(0).IsText()) request.text = value.GetText();
    }
    if (split.IsGone()) return;
    request.split = split.Number();
    request.columnIndex = column - 1;
    request.style = style.GetEffectiveRecord();
    request.fullyDisplayed = FitsInCell(split, cell, position > 0, style, request.text.value_or(""));
    request.rowCount = grid_.rowCount;
    request.topRow = split.viewport.firstVisibleRow;
    grid_.OwnWindow().Send(msg::FetchCellTip, request);
    if (!Window() || !shown_ || split.IsGone() || request.text.value_or("").empty()) return;

    style.SetFromRecord(request.style);
    SetContent(style, *request.text);
    drawFlags_ = DrawFlagsOf(split, style.GetFlag(style_mask::WrapText));
    const RECT inGrid = CutAtFarEdge(split, split.Geometry().GetCellRect(cell.position, cell.row));
    const RECT onScreen = MapRect(inGrid, grid_.Window(), nullptr);
    const RECT screen = ScreenUnderPointer();
    ShowAt(Place(onScreen, Measure(onScreen, screen), screen));
}

/// A text in a tip that is as wide as its cell is also given the cell's alignment.
SIZE CellTipWindow::Measure(const RECT& cell, const RECT& screen) {
    const TipMeasure measure{style_, text_};
    int width = settings_.width > 0 ? settings_.width : measure.Width();
    if (settings_.width <= 0 && IsAnchored() && width < Width(cell)) {
        width = Width(cell);
        drawFlags_ |= AlignmentFlag(style_.GetAlignment());
    }
    width = std::min(width, Width(screen));
    if (!(drawFlags_ & DT_WORDBREAK)) return {width, std::max(measure.LineHeight(), IsAnchored() ? Height(cell) : 0)};
    const int inside = width - 2 * GetSystemMetrics(SM_CXBORDER);
    return {width, measure.Extent(inside, drawFlags_, Height(screen)).cy + 1 + measure.Descent()};
}

RECT CellTipWindow::Place(const RECT& cell, SIZE size, const RECT& screen) const {
    const POINT pointer = Input().PointerPosition();
    const int halfCursor = GetSystemMetrics(SM_CYCURSOR) / 2;
    POINT corner{pointer.x - size.cx / 2, pointer.y + halfCursor};
    if (IsAnchored()) corner = {grid_.IsRightToLeft() ? cell.right - size.cx : cell.left, cell.top};
    corner.x = std::min(std::max(corner.x, screen.left + 1), screen.right - size.cx);
    // A text taller than the screen keeps its beginning in sight.
    size.cy = std::min<LONG>(size.cy, Height(screen));
    if (corner.y + size.cy > screen.bottom) corner.y = (IsAnchored() ? cell.bottom : pointer.y - halfCursor) - size.cy;
    corner.y = std::max(corner.y, screen.top);
    return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
}

void CellTipWindow::Paint(HDC dc) {
    RECT client{};
    GetClientRect(Window(), &client);
    const SavedDC saved{dc};
    const SelectedObject font{dc, style_.GetFont()};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(style_.GetForeColor()));
    const std::string_view text = drawFlags_ & DT_WORDBREAK ? VisibleBeginning(dc, text_, client) : text_;
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &client, drawFlags_);
}

void CellTipWindow::OnButtonDown(UINT message, WPARAM keys, POINT at) {
    MapWindowPoints(Window(), grid_.Window(), &at, 1);
    grid_.OwnWindow().Deliver(message, keys, PointToLParam(at));
}

}  // namespace vtl
