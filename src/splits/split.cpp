/*
 * Builds a split from its member objects, takes it apart again, and answers questions that combine
 * its own options with the grid's. Each member is created with a reference to the split and
 * reaches the others, and the shared viewport, options and current cell, through it. Removal goes
 * through `Disconnect`, which empties the split while the object still exists, so calls that are
 * running in it test `IsGone` before going on. Columns are kept by position, and code that
 * reorders them finds the current one again by its column number.
 */
#include "splits/split.h"

#include "grid/input/split_keyboard.h"
#include "grid/model/grid_columns.h"
#include "grid/model/split_set.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_styler.h"
#include "splits/cells/cell_values.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/column_proportions.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_invalidator.h"
#include "splits/paint/split_painter.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"

namespace vtl {

// The members have to exist before the style metrics are measured. No layout is requested, since
// the split is still being built.
Split::Split(Grid& grid) : GridWnd(grid.Window(), false, &grid), grid_(grid) {
    CreateMembers();
    scroller_->rewrapOnce = true;
    RefreshStyleMetrics(false);
}

Split::Split(const Split& source)
    : GridWnd(source),
      options(source.options),
      metrics(source.metrics),
      viewport(source.viewport),
      captionText(source.captionText),
      grid_(source.grid_) {
    // Members refer to their split, so the copy gets new ones and then takes over the contents of
    // some of them.
    CreateMembers();
    styles_->CopyFrom(*source.styles_);
    columns_->CopyFrom(*source.columns_);
    options.springMode = false;
    // The scroll position is kept, but the row count and the bar belong to the source's rectangle
    // and are reset for the copy.
    viewport.fullVisibleRows = 0;
    viewport.showsVerticalBar = false;
    // Only the column is taken; being in the filter bar is not carried over.
    current.column = source.current.column;
    painter_->styledCells = source.painter_->styledCells;
    scrollBars_->ForgetHorizontalRange();
}

// Defined here, where the member types are complete, as `unique_ptr` needs in order to delete
// them.
Split::~Split() = default;

// Creates the plain kind of each member; a derived split puts its own in place of some afterwards.
void Split::CreateMembers() {
    styles_ = std::make_unique<SplitStyles>(grid_.AllStyles(), grid_.Styles());
    columns_ = std::make_unique<SplitColumnList>(*this);
    geometry_ = std::make_unique<SplitGeometry>(*this);
    proportions_ = std::make_unique<ColumnProportions>(*this);
    scroller_ = std::make_unique<SplitScroller>(*this);
    scrollBars_ = std::make_unique<SplitScrollBars>(*this);
    invalidator_ = std::make_unique<SplitInvalidator>(*this);
    caches_ = std::make_unique<SplitCaches>(*this);
    values_ = std::make_unique<CellValues>(*this);
    styler_ = std::make_unique<CellStyler>(*this);
    outline_ = std::make_unique<GroupOutline>(*this);
    painter_ = std::make_unique<SplitPainter>(*this);
    selection_ = std::make_unique<ColumnSelection>(*this);
    range_ = std::make_unique<RangeFrame>(*this);
    mouse_ = std::make_unique<SplitMouse>(*this);
    keyboard_ = std::make_unique<SplitKeyboard>(*this);
    editing_ = std::make_unique<EditSession>(*this);
    dropDown_ = std::make_unique<DropDownList>(*this);
}

void Split::Disconnect() {
    // The flag is set before anything is taken down, so a nested call returns at once and `IsGone`
    // is already true for code that the steps below set off.
    if (std::exchange(disconnected_, true)) return;
    mouse_->CancelGesture();
    editing_->RemoveEditor(false);
    dropDown_->DestroyWindows();
    grid_.ForgetSplit(*this);
    ResetColumns();
    // `ResetColumns` has put the first visible row at 1, so a last row of 0 leaves no row in view.
    viewport.lastVisibleRow = 0;
    DetachFromWindow();
}

bool Split::IsGone() const { return disconnected_ || grid_.IsGone(); }

int Split::Number() const { return grid_.Splits().IndexOfSplit(*this) + 1; }

bool Split::IsCurrent() const { return &grid_.CurrentSplit() == this; }

// The editor goes before the columns that it may refer to. A left column of 1 with a last one of 0
// makes loops over the visible columns run zero times.
void Split::ResetColumns() {
    editing_->RemoveEditor(false);
    columns_->RemoveAll();
    selection_->anchor = 0;
    selection_->end = 0;
    current.column = 0;
    viewport.firstVisibleRow = 1;
    viewport.leftColumn = 1;
    viewport.lastVisibleColumn = 0;
    viewport.hasVisibleColumns = false;
    caches_->rows.Clear();
    scrollBars_->ForgetHorizontalRange();
}

void Split::MoveColumns(int first, int last, int distance) {
    if (std::min(first, first + distance) < 1 || std::max(last, last + distance) > columns_->GetCount()) return;
    // Positions change below, so the current column is remembered by its number; 0 stands for no
    // current column.
    const int currentColumn = columns_->Contains(current.column) ? columns_->GetColumnNumber(current.column) : 0;

    // Each record is carried over its neighbours, the leading one first, so that all keep their order.
    const int step = distance > 0 ? 1 : -1;
    // Moving positions 2 to 3 of A B C D E by 2 carries C to the end first (A B D E C), then B (A
    // D E B C), so B still precedes C.
    for (int start = distance > 0 ? last : first; start >= first && start <= last; start -= step) {
        for (int position = start; position != start + distance; position += step) {
            columns_->Swap(position, position + step);
        }
    }
    selection_->NormalizeSelectionRange();
    if (currentColumn != 0) current.column = columns_->FindColumn(currentColumn);
}

int Split::PositionOfColumn(int column) {
    // Missing columns are created before the lookup, so that the number can be found.
    EnsureColumnCount(grid_, column);
    return columns_->FindColumn(column);
}

// The split's own pseudo ids are tried first; the column matters only when none of them matches.
GridStyle* Split::GetStyleSlot(int pseudoId, int column) const {
    if (GridStyle* style = styles_->Find(pseudoId)) return style;
    ColumnStyles* styles = columns_->FindOwnStyles(columns_->FindColumn(column));
    return styles ? styles->Find(pseudoId) : nullptr;
}

GridStyle* Split::GetStyleForPart(int pseudoId, int column) const {
    if (GridStyle* style = styles_->Find(pseudoId)) return style;
    ColumnStyles* styles = columns_->FindStyles(columns_->FindColumn(column));
    return styles ? styles->Find(pseudoId) : nullptr;
}

void Split::Paint(const PAINTSTRUCT* paint, HDC dc) {
    if (!IsGone()) painter_->Paint(paint, dc);
}

// Answers true even when nothing is painted, because the split is gone or erasing is turned off.
bool Split::PrePaint(HDC dc) {
    if (!IsGone() && !grid_.view.noErase) painter_->PaintBackground(dc, false);
    return true;
}

int Split::CurrentCellRow() const { return current.inFilterBar ? rows::FilterBar : grid_.currentRow; }

bool Split::HasFocus() const {
    // `GetFocus` gives null when no window of this thread has the focus; without the test, that
    // would match an editor window that does not exist.
    const HWND focus = GetFocus();
    return focus && (focus == Window() || focus == editing_->EditorWindow());
}

bool Split::IsRightToLeft() const { return grid_.IsRightToLeft(); }

// Hot tracking asks for flat bars even in a grid with a 3D look.
bool Split::UsesFlatScrollBars() const {
    return grid_.view.hotTracking || (!grid_.view.threeD && !grid_.view.mixedAppearance);
}

int Split::FlatScrollBarStyle() const { return grid_.view.hotTracking ? FSB_ENCARTA_MODE : FSB_FLAT_MODE; }

int Split::GetRecordSelectorWidth() const {
    // Check box selectors take the grid's shared width, even in a split whose own record selectors
    // are off.
    if (grid_.options.checkBoxSelectors) return grid_.options.sharedRecordSelectorWidth;
    return options.recordSelectors ? options.recordSelectorWidth : 0;
}

int Split::GetRowDividerWidth() const { return grid_.metrics.rowDividerWidth; }

bool Split::HasExpandObject() const { return grid_.expand.object != nullptr; }

bool Split::IsMultipleLines() const { return grid_.options.multipleLines; }

bool Split::IsMultipleLinesFixed() const { return grid_.options.multipleLinesFixed; }

}  // namespace vtl
