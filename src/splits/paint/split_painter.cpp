/*
 * Carries one paint of a split through its stages: size box, caption, client area, then the editor
 * that has to sit on the current cell. Paint decides whether anything may be drawn, PaintClient
 * prepares and clips the DC, and the virtual PaintContents builds a TablePainter that lives for
 * that one paint. The contents report back through currentCellIsGraphic, which settles whether the
 * editor is hidden or moved. The split can disappear during a paint, so IsGone is asked again
 * after the steps that may cause it.
 */
#include "splits/paint/split_painter.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/input/input_source.h"
#include "grid/model/split_set.h"
#include "grid/paint/canvas.h"
#include "grid/paint/caption.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/table_painter.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int CaptionRightMargin = 3;

}  // namespace

SplitPainter::~SplitPainter() = default;

// Both values are depths, so printing lasts until the split's own and the grid's are back at zero.
bool SplitPainter::IsPrinting() const { return split_.printDepth > 0 || split_.OwnerGrid().printDepth > 0; }

CellAddress SplitPainter::CellUnderPointer() const {
    if (!split_.OwnerGrid().view.hotTracking || !split_.Window() || IsPrinting()) return {};
    const auto [x, y] = Input().PointerIn(split_.Window());
    // Points outside the view give the empty address before the geometry is asked for a column and
    // row.
    if (!split_.PtInView(x, y)) return {};
    return {split_.Geometry().ColumnFromPoint(x, y), split_.Geometry().RowFromPoint(x, y)};
}

void SplitPainter::Paint(const PAINTSTRUCT* paint, HDC dc) {
    // A paint that starts while PaintClient is still at work ends here, so the contents never
    // paint into themselves.
    if (painting_ || (split_.HasExpandObject() && split_.OwnerGrid().expand.open)) return;
    const RECT client = split_.GetClientRect();
    if (client.right < client.left && split_.viewport.hasVisibleColumns) return;
    split_.PaintSizeBox(dc);
    if (client.right < client.left) return;
    // An update that begins below the caption leaves it alone. With belowCaption.top at 20, an
    // rcPaint.top of 20 still paints it and 21 does not.
    if (!split_.captionText.empty() && (!paint || paint->rcPaint.top <= split_.metrics.belowCaption.top)) {
        PaintCaption(dc);
    }

    RECT area = client;
    if (paint) IntersectRect(&area, &paint->rcPaint, &client);
    // Called even when the intersection is empty, because PaintClient also removes a waiting
    // editor and settles whether the scroll bars may update.
    PaintClient(area, dc);
    if (split_.IsGone() || IsPrinting()) return;
    // Reading the flag clears it too, so a graphic cell hides the editor after this paint only.
    if (!std::exchange(currentCellIsGraphic, false)) return FollowWithEditor();
    if (CellEditor* editor = split_.Editing().Editor()) editor->Hide();
}

void SplitPainter::PaintClient(const RECT& area, HDC dc) {
    const ScopedValue painting{painting_, true};
    Grid& grid = split_.OwnerGrid();
    // With noErase the dead areas are filled here and the columns are skipped, because
    // TablePainter::FillGround fills the ground beneath them.
    if (grid.view.noErase) {
        if (!IsEmpty(area)) PaintBackground(dc, true);
        if (std::exchange(split_.Editing().removeAtNextPaint, false)) split_.Editing().RemoveEditor(true);
    }
    if (split_.IsGone()) return;
    // Set before the return for an empty area: the last split of a scroll group may update its
    // bars even when it has nothing to paint.
    split_.ScrollBars().mayUpdate = !IsEmpty(area) || grid.Splits().IsLastOfScrollGroup(split_);
    currentCellIsGraphic = false;
    if (IsEmpty(area)) return;

    Canvas canvas{dc, grid};
    split_.PrepareDC(dc);
    if (split_.IsGone()) return;
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    PaintContents(canvas, area);
}

void SplitPainter::PaintContents(Canvas& canvas, const RECT& area) { TablePainter{split_, canvas, area}.Paint(); }

void SplitPainter::FollowWithEditor() { split_.Editing().UpdateEditorPosition(true); }

void SplitPainter::PaintCaption(HDC dc) {
    Grid& grid = split_.OwnerGrid();
    const RECT client = split_.GetClientRect();
    const RECT band{client.left, split_.GetWindowRect().top, client.right + 1, split_.metrics.belowCaption.top};
    // The right margin counts from the widened band. With client.right at 200 the band ends at 201
    // and the text at 198.
    const RECT text{band.left + SplitGeometry::TextInset, band.top, band.right - CaptionRightMargin, band.bottom};
    Canvas canvas{dc, grid};
    // The band's extra pixel puts its frame's right line past the client area, where the bar or the next split lies.
    IntersectClipRect(dc, client.left, band.top, client.right, band.bottom);
    PaintCaptionBand(canvas, grid.view, {band, text, split_.captionText, split_.IsRightToLeft()},
                     split_.Styles().caption);
}

void SplitPainter::PaintBackground(HDC dc, bool skipColumns) {
    const SplitGeometry& geometry = split_.Geometry();
    const std::optional<RECT> emptyRows = geometry.GetEmptyRowsRect(false);
    const std::optional<RECT> beyondColumns = geometry.GetAreaRightOfColumns();
    // With skipColumns only the dead areas count, so without them no canvas is needed.
    if (skipColumns && !emptyRows && !beyondColumns) return;

    Grid& grid = split_.OwnerGrid();
    Canvas canvas{dc, grid};
    if (!skipColumns) {
        // The column area runs from the data area's top, which leaves the bands above it out, down
        // to the empty rows, and stops where the dead area beyond the columns begins.
        RECT area = geometry.Trimmed(geometry.GetCellsRect(), 0, beyondColumns ? Width(*beyondColumns) : 0);
        area.top = geometry.GetDataArea().top;
        if (emptyRows) area.bottom = std::min(area.bottom, emptyRows->top);
        FillColumns(canvas, area);
    }
    if (emptyRows) canvas.Fill(*emptyRows, grid.colors.deadArea);
    if (beyondColumns) canvas.Fill(*beyondColumns, grid.colors.deadArea);
    if (!skipColumns && !beyondColumns) FillLastSelector(canvas);
}

/// A view with room for more rows than it shows ends its selector column in the face colour.
void SplitPainter::FillLastSelector(Canvas& canvas) {
    const Viewport& view = split_.viewport;
    if (split_.GetRecordSelectorWidth() == 0 || !view.HasRow(view.lastVisibleRow)) return;
    // With firstVisibleRow 5 and visibleRows 10, a last row of 14 fills the view and nothing is
    // drawn; a last row of 13 has its selector filled. The trim of -1 widens that cell by one
    // pixel.
    if (view.lastVisibleRow >= view.firstVisibleRow + view.visibleRows - 1) return;
    const SplitGeometry& geometry = split_.Geometry();
    canvas.Fill(geometry.Trimmed(geometry.GetCellRect(0, view.lastVisibleRow), 0, -1), GetSysColor(COLOR_BTNFACE));
}

void SplitPainter::FillColumns(Canvas& canvas, const RECT& area) {
    if (IsEmpty(area)) return;
    // A background brush covers all columns in one go, and their own back colours are then not
    // used.
    if (const HBRUSH brush = split_.GetBackgroundBrush(canvas.Dc())) {
        FillRect(canvas.Dc(), &area, brush);
        return;
    }
    const SplitColumnList& columns = split_.Columns();
    for (int position = split_.viewport.leftColumn; position <= split_.viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position)) continue;
        // The heading cell serves only for its left and right edges, widened by the divider. Both
        // are then held within the area, since a column may reach past it.
        const RECT cell = split_.Geometry().Trimmed(split_.Geometry().GetCellRect(position, rows::Heading), 0,
                                                    -columns.GetDividerWidth(position));
        canvas.Fill({std::max(cell.left, area.left), area.top, std::min(cell.right, area.right), area.bottom},
                    columns.GetStyle(position).GetBackColor());
    }
}

// Keeps one width and the row it came from for each column. A remembered row that has left the
// view no longer counts, so the width restarts at 0.
void SplitPainter::TrackWidestText(int position, int row, int width) {
    SplitColumn* column = tracksWidestText ? split_.Columns().Find(position) : nullptr;
    if (!column) return;
    if (row == rows::Footer) row = SplitColumn::WidestInFooter;
    if (row == rows::Heading) row = SplitColumn::WidestInHeading;

    const int keptRow = column->widestTextRow;
    const bool stillShown = split_.viewport.HasRow(keptRow) ||
                            (keptRow == SplitColumn::WidestInHeading && split_.options.columnHeaders) ||
                            (keptRow == SplitColumn::WidestInFooter && split_.options.columnFooters);
    if (!stillShown) column->widestText = 0;
    // The remembered row may also lower the width, since its text may have changed. With 80 kept
    // from row 7, a 60 in row 9 is ignored, but a 50 in row 7 replaces the 80.
    if (row != keptRow && width <= column->widestText) return;
    column->widestText = width;
    column->widestTextRow = row;
}

}  // namespace vtl
