// A split's bands, margins and row count.

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Taller than any screen, and low enough to be multiplied by a number of lines.
constexpr int MaxLineHeight = 0x7FFF;

/// The height of one line of the heading or footer band, which holds `hundredths` of a line of text.
int BandLineHeight(const Grid& grid, int hundredths, int fontHeight) {
    constexpr double RaisedFrame = 3.5;
    constexpr double FlatFrame = 1.5;
    // Single precision puts this just under a hundredth, so halves round down. Saved forms are laid out for that.
    constexpr float Hundredth = 0.01F;

    const double text = static_cast<double>(hundredths) * fontHeight * static_cast<double>(Hundredth);
    const double frame = grid.view.threeD ? RaisedFrame : grid.metrics.rowDividerWidth + FlatFrame;
    return static_cast<int>(std::clamp(text + frame, 0.0, double{MaxLineHeight}));
}

}  // namespace

void Split::RefreshStyleMetrics(bool relayout) {
    const FontMetrics normal = styles_->normal.GetFontMetrics();
    metrics.normalLineHeight = normal.lineHeight + 1;
    metrics.averageCharWidth = normal.averageWidth;
    metrics.captionLineHeight = styles_->caption.GetFontMetrics().lineHeight;
    metrics.headingFontHeight = styles_->heading.GetFontMetrics().lineHeight;
    metrics.footerFontHeight = styles_->footer.GetFontMetrics().lineHeight;
    if (relayout) grid_.Layout().RequestLayout();
}

void Split::SetWindowRect(const RECT& rect) {
    metrics.belowCaption = rect;
    if (!captionText.empty()) metrics.belowCaption.top += grid_.Layout().CaptionHeight(metrics.captionLineHeight);
    SetRect(rect);
}

void Split::RecalcBandHeights() {
    viewport.hasVisibleColumns = columns_->VisibleCount() > 0;
    metrics.headingLineHeight = BandLineHeight(grid_, grid_.metrics.headLines, metrics.headingFontHeight);
    metrics.footerLineHeight = BandLineHeight(grid_, grid_.metrics.footLines, metrics.footerFontHeight);
    metrics.baseRowHeight = std::min(grid_.metrics.rowHeight.GetPixels(), MaxLineHeight) + 1;
    metrics.rowPitch = metrics.baseRowHeight + GetRowDividerWidth();
    UpdateMargins();
    GetVisibleRowCount();
}

/// Leaves room for the caption and for what the neighbours show and this split does not. The room for the neighbours'
/// headings goes below the caption, so that the rows stay level with theirs whenever all the splits have captions.
void Split::UpdateMargins() {
    const SplitSet& splits = grid_.Splits();
    RECT margins{};
    margins.top = metrics.belowCaption.top - GetWindowRect().top;
    if (!options.columnHeaders && splits.GroupHasHeaders(options.scrollGroup)) margins.top += metrics.HeadingHeight();
    if (!viewport.showsHorizontalBar && splits.AnySplitHasHScrollBar()) margins.bottom = HBarHeight();
    if (!options.columnFooters && splits.GroupHasFooters(options.scrollGroup)) margins.bottom += metrics.FooterHeight();
    SetMargins(margins);
}

int Split::GetVisibleRowCount() {
    const int height = Height(geometry_->GetDataArea()) + GetRowDividerWidth();
    const int roundUp = grid_.view.partialRows ? metrics.LinesPerRow() * (metrics.rowPitch - 1) : 0;
    viewport.fullVisibleRows = std::max(height / metrics.RowHeight(), 0);
    viewport.visibleRows = std::max((height + roundUp) / metrics.RowHeight(), 0);
    return viewport.visibleRows;
}

void Split::Layout() {
    if (IsGone()) return;
    LayoutScrollBars();
    const int rowsBefore = viewport.visibleRows;
    if (gesture != Gesture::LiveColumnMove) RecalcBandHeights();
    if (!viewport.hasVisibleColumns) return LayoutWithoutColumns();

    const bool hadVerticalBar = viewport.showsVerticalBar;
    FitColumnsAndRows(rowsBefore);
    // The columns were fitted to a width that the bar has just changed.
    if (!IsGone() && viewport.showsVerticalBar != hadVerticalBar) FitColumnsAndRows(viewport.visibleRows);
    if (IsGone()) return;

    Invalidate();
    columns_->FreeValueItemLayouts(0);
    columns_->FreeCheckBoxHelpers(0);
    editing_->FollowLayout();
}

void Split::FitColumnsAndRows(int rowsBefore) {
    const int left = columns_->NextVisible(viewport.leftColumn);
    scroller_->LayoutColumns(left != 0 ? left : columns_->PrevVisible(viewport.leftColumn), false);
    scrollBars_->UpdateHScrollBar();
    // The bar may have come or gone, and with it room for a row.
    if (gesture != Gesture::LiveColumnMove) RecalcBandHeights();
    KeepRowsInView(rowsBefore);
    if (!IsGone()) scrollBars_->UpdateVScrollBar();
}

void Split::LayoutWithoutColumns() {
    current.column = 0;
    viewport.leftColumn = 1;
    viewport.lastVisibleColumn = 0;
    Invalidate();
    editing_->UpdateEditorPosition();
    ShowVScrollBarWindow();
}

/// A split that has grown past the last row shows earlier rows rather than empty space.
void Split::KeepRowsInView(int rowsBefore) {
    const int top = viewport.firstVisibleRow;
    const int gained = viewport.visibleRows - rowsBefore;
    const bool pullsBack = gained > 0 && viewport.visibleRows - 1 > grid_.rowCount - top;
    scroller_->SetTopRow(pullsBack ? top - gained : top, pullsBack);
}

int Split::GetWidthForSizeMode() const {
    if (options.sizeMode == SplitSizeMode::Exact) return options.size;
    if (options.sizeMode != SplitSizeMode::NumberOfColumns) return Width(GetWindowRect());

    int width = GetRecordSelectorWidth() + (viewport.showsVerticalBar ? VBarWidth() : 0);
    int dividerBefore = 0;
    int position = columns_->NextVisible(viewport.leftColumn);
    for (int taken = 0; taken < options.size && position != 0; ++taken) {
        width = AddWidth(width, dividerBefore + columns_->GetInnerWidth(position));
        dividerBefore = columns_->GetDividerWidth(position);
        position = columns_->NextVisible(position + 1);
    }
    return width;
}

}  // namespace vtl
