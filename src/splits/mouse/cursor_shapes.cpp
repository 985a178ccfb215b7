// Which cursor a point of a split gets, and so which gesture a press there starts.

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "resources/resource_ids.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/split.h"

namespace vtl {
namespace {

HCURSOR CursorOf(CursorKind kind, bool rightToLeft) {
    const auto load = [&](std::uint16_t id) { return Resources().Cursor(id, rightToLeft); };
    switch (kind) {
        case CursorKind::RowSelect: return load(cursor_id::RowSelect);
        case CursorKind::RowSize: return load(cursor_id::RowSize);
        case CursorKind::ColumnSize: return load(cursor_id::ColumnSize);
        case CursorKind::ColumnSelect: return load(cursor_id::ColumnSelect);
        case CursorKind::HiddenColumnSize: return load(cursor_id::HiddenColumnSize);
        default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

bool IsDesigning(const Split& split) { return split.OwnerGrid().options.designMode; }

}  // namespace

bool SplitMouse::MaySizeColumns() const {
    return split_.options.allowColumnSizing || split_.OwnerGrid().options.translationOff;
}

// `CursorAt` passes 0 when sizing is not allowed at all, and the first test turns that away.
bool SplitMouse::MaySizeColumn(int position) const {
    return position > 0 && (split_.Columns().IsSizable(position) || IsDesigning(split_));
}

bool SplitMouse::MaySizeRows() const { return split_.options.allowRowSizing || IsDesigning(split_); }

bool SplitMouse::MaySelectColumns() const {
    return (split_.OwnerGrid().view.columnSelection && split_.options.allowColSelect) || IsDesigning(split_);
}

// A press on a heading that is already selected drags the selection, unless Shift is held.
bool SplitMouse::DragsSelection(int heading) const {
    return split_.Selection().Exists() && split_.Columns().IsSelected(heading) && !Input().IsKeyDown(VK_SHIFT);
}

// A heading's button has the press to itself unless Ctrl is held.
bool SplitMouse::SelectsColumn(int heading) const {
    return !split_.Columns().HasHeaderButton(heading) || Input().IsKeyDown(VK_CONTROL);
}

void SplitMouse::ShowCursorFor(CursorKind kind, bool deferred) {
    split_.SetCursor(CursorOf(kind, split_.IsRightToLeft()), kind, deferred);
}

void SplitMouse::SetCursorForPoint(bool deferred) {
    // Other gestures keep the cursor that they have set; only the selecting of a cell range lets
    // it follow the pointer.
    if (split_.gesture != Gesture::None && split_.gesture != Gesture::CellRangeSelect) return;
    const std::optional<CursorKind> kind = CursorAt(Input().PointerIn(split_.Window()));
    // The plain cursor is left to the window under the pointer, which may be the editor.
    if (kind) ShowCursorFor(*kind, deferred || kind == CursorKind::None);
}

void SplitMouse::RenewCursor() {
    const HCURSOR ownersCursor = split_.OwnerGrid().LoadMousePointer();
    // An owner's cursor takes precedence: the split's own is then only deferred, and the owner's
    // is put up after it.
    SetCursorForPoint(ownersCursor != nullptr);
    if (ownersCursor) SetCursor(ownersCursor);
}

// The tests run from the most specific target to the least: a column's border, a heading, the
// empty space below the rows, then the rows. Empty means that the cursor is not to be touched,
// unlike `CursorKind::None`, which is the plain arrow.
std::optional<CursorKind> SplitMouse::CursorAt(POINT at) const {
    const SplitGeometry& geometry = split_.Geometry();
    const int sized = MaySizeColumns() ? geometry.SizingColumnFromPoint(at.x, at.y) : 0;
    if (MaySizeColumn(sized)) {
        if (split_.OwnerGrid().options.translationOff) return std::nullopt;
        // While headings are shown, a border can be grabbed only at their height, and further down
        // the point goes on to the tests for rows. Without headings it can be grabbed at any
        // height.
        if (!split_.options.columnHeaders || at.y < split_.GetClientRect().top + split_.metrics.HeadingHeight()) {
            return split_.Columns().IsVisible(sized) ? CursorKind::ColumnSize : CursorKind::HiddenColumnSize;
        }
    }
    const int heading = MaySelectColumns() ? geometry.HeaderColumnFromPoint(at.x, at.y) : 0;
    if (heading > 0) {
        // A heading that would drag the selection, or whose button takes the press, keeps the
        // plain cursor.
        return !DragsSelection(heading) && SelectsColumn(heading) ? CursorKind::ColumnSelect : CursorKind::None;
    }
    const std::optional<RECT> emptyRows = geometry.GetEmptyRowsRect(true);
    return emptyRows && at.y >= emptyRows->top ? CursorKind::None : CursorInRows(at);
}

/// The first row's top edge is no row's bottom edge, so it cannot be dragged.
bool SplitMouse::IsOnRowBorder(POINT at) const {
    const SplitGeometry& geometry = split_.Geometry();
    return geometry.RowBorderFromPoint(at.y) > geometry.GetDataArea().top;
}

CursorKind SplitMouse::CursorInRows(POINT at) const {
    const SplitOptions& options = split_.options;
    const Grid& grid = split_.OwnerGrid();
    const SplitGeometry& geometry = split_.Geometry();
    const RECT data = geometry.GetDataArea();
    // Measured in the reading direction, so the same comparisons serve both directions.
    const int fromEdge = geometry.Beyond(at.x, geometry.NearEdge(data));
    if (fromEdge <= 0 || fromEdge >= Width(data)) return CursorKind::None;

    const bool inRows = at.y > data.top && at.y < data.bottom;
    const int selectorWidth = split_.GetRecordSelectorWidth();
    if (inRows && fromEdge < selectorWidth) {
        // The border between rows comes before selecting, as both share the record selectors.
        if (MaySizeRows() && IsOnRowBorder(at)) return CursorKind::RowSize;
        const bool selects = options.rowSelectionMargin && !grid.options.checkBoxSelectors;
        return selects ? CursorKind::RowSelect : CursorKind::None;
    }
    // Without record selectors, a strip along the near edge of the data stands in for them. Here
    // `allowRowSizing` is needed even in design mode, unlike in `MaySizeRows`.
    const bool sizesAtEdge =
        selectorWidth == 0 && options.allowRowSizing && (options.allowRowSizingAtEdge || IsDesigning(split_));
    if (sizesAtEdge && inRows && fromEdge <= GetSystemMetrics(SM_CXSIZE) && IsOnRowBorder(at))
        return CursorKind::RowSize;

    const bool hasMargin = options.rowSelectionMargin && !grid.view.noSelectionMargin;
    // The margin lies just past the record selectors. With selectors of 20 and a margin of 5, a
    // distance of 25 still selects rows and 26 does not.
    return hasMargin && fromEdge - selectorWidth <= options.recordSelectorMargin ? CursorKind::RowSelect
                                                                                 : CursorKind::None;
}

}  // namespace vtl
