/*
 * Builds card and transposed splits as copies of another split, with records side by side and
 * columns as field lines. The base class copies the source, then the constructors put card
 * versions of its helpers in place, and the transposed view swaps geometry and painter once more.
 * Layout settles the scroll bars, label width, field lines, record width and record count in that
 * order, then the first record. Scroll messages are matched to the split's own bars, and an open
 * edit is committed before the scroller moves.
 */
#include "splits/record_views/card_view_split.h"

#include "framework/win32/gdi.h"
#include "grid/api/messages.h"
#include "grid/model/grid_column.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_painter.h"
#include "splits/record_views/card_geometry.h"
#include "splits/record_views/card_input.h"
#include "splits/record_views/card_painter.h"
#include "splits/record_views/card_scrolling.h"
#include "splits/record_views/record_view_factory.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int DefaultLabelWidth = 50;

}  // namespace

// The kind is not checked: whatever is not Card becomes a transposed view.
std::unique_ptr<Split> MakeRecordViewSplit(ViewKind kind, const Split& source) {
    if (kind == ViewKind::Card) return std::make_unique<CardViewSplit>(source);
    return std::make_unique<TransposedViewSplit>(source);
}

CardViewSplit::CardViewSplit(const Split& source) : Split(source) {
    geometry_ = std::make_unique<CardGeometry>(*this);
    scroller_ = std::make_unique<CardScroller>(*this);
    scrollBars_ = std::make_unique<CardScrollBars>(*this);
    invalidator_ = std::make_unique<CardInvalidator>(*this);
    painter_ = std::make_unique<CardPainter>(*this);
    mouse_ = std::make_unique<CardMouse>(*this);
    keyboard_ = std::make_unique<CardKeyboard>(*this);
    // The new painter knows nothing of the source's styled cells, so they are carried over by
    // hand.
    painter_->styledCells = source.Painter().styledCells;
    // This also clears both viewport flags for shown bars, so the next update decides from the
    // hidden state.
    scrollBars_->HideScrollBars();
    Selection().ClearColumnSelection(false);
}

TransposedViewSplit::TransposedViewSplit(const Split& source) : CardViewSplit(source) {
    geometry_ = std::make_unique<TransposedGeometry>(*this);
    painter_ = std::make_unique<TransposedPainter>(*this);
    // Copied again, because the painter that received them in the base constructor has just been
    // destroyed.
    painter_->styledCells = source.Painter().styledCells;
}

// The cast is unchecked: whatever is put into geometry_ has to derive from CardGeometry,
// TransposedGeometry included.
CardGeometry& CardViewSplit::Cards() const { return static_cast<CardGeometry&>(*geometry_); }

CardScroller& CardViewSplit::Fields() const { return static_cast<CardScroller&>(*scroller_); }

LRESULT CardViewSplit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool scrolls = message == WM_HSCROLL || message == WM_VSCROLL;
    if (!scrolls && message != msg::GetCardTop.number) return Split::HandleMessage(message, wParam, lParam);

    const Grid::Call call(OwnerGrid());
    OwnerGrid().Layout().EnsureLayout();
    if (IsGone()) return 0;
    return scrolls ? OnScroll(message, wParam, lParam) : Cards().CardTop();
}

LRESULT CardViewSplit::OnScroll(UINT message, WPARAM request, LPARAM bar) {
    const bool movesRecords = message == WM_HSCROLL;
    const HWND window = BarWindow(movesRecords ? ScrollBar::Horizontal : ScrollBar::Vertical);
    if (reinterpret_cast<HWND>(bar) != window) return 0;

    // Moving the records commits this split's edit, moving the field lines that of the current
    // split, which may be another one. If the commit fails or ends this split, nothing scrolls.
    Split& edited = movesRecords ? *this : OwnerGrid().CurrentSplit();
    if (edited.Editing().CommitEdit() && !IsGone()) {
        movesRecords ? scroller_->OnRowScroll(request, window) : scroller_->OnColumnScroll(request, window);
    }
    return DefaultHandling(message, request, bar);
}

int CardViewSplit::GetVisibleRowCount() {
    viewport.fullVisibleRows = Cards().ArrangeRecords();
    // One more than the whole records, for one cut off at the edge: 3 whole records give 4.
    viewport.visibleRows = viewport.fullVisibleRows + 1;
    return viewport.fullVisibleRows;
}

void CardViewSplit::Layout() {
    if (IsGone()) return;
    LayoutScrollBars();
    RecalcBandHeights();
    if (!viewport.hasVisibleColumns) return LayoutWithoutColumns();

    // This refers to the grid's own metric, so a measured width serves later layouts too. 0 means
    // not measured yet; without captions it stays 0, and the default is used.
    int& labelWidth = OwnerGrid().metrics.cardLabelWidth;
    if (labelWidth == 0) labelWidth = MeasureLabels();
    Cards().SetLabelWidth(labelWidth > 0 ? labelWidth : DefaultLabelWidth);

    const int left = Columns().NextVisible(viewport.leftColumn);
    scroller_->LayoutColumns(left != 0 ? left : viewport.leftColumn, false);
    scrollBars_->UpdateVScrollBar();
    Cards().ComputeRecordWidth();
    GetVisibleRowCount();
    scroller_->SetTopRow(viewport.firstVisibleRow, false);
    if (IsGone()) return;
    scrollBars_->UpdateHScrollBar();

    Invalidate();
    Columns().FreeValueItemLayouts(0);
    Columns().FreeCheckBoxHelpers(0);
    Editing().UpdateEditorPosition();
}

int CardViewSplit::MeasureLabels() const {
    // With the two characters of ": " the longest label measured has 255 characters.
    constexpr std::size_t LongestCaption = 253;
    const SplitColumnList& columns = Columns();
    const WindowDC screen{nullptr};
    int widest = 0;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        const std::string& caption = columns.GetGridColumn(position).caption;
        if (caption.empty()) continue;
        const std::string label = caption.substr(0, LongestCaption) + ": ";
        const SelectedObject font{screen.Get(), columns.GetStyle(position, ColumnPart::Heading).GetFont()};
        SIZE size{};
        GetTextExtentPoint32A(screen.Get(), label.data(), static_cast<int>(label.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    return widest;
}

}  // namespace vtl
