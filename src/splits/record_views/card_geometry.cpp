/*
 * Places records side by side, with their fields on lines one below another, and turns points back
 * into rows and fields. CardGeometry gives each record a card with its own labels;
 * TransposedGeometry lets all records share one label column. Label width, record width and card
 * top have to be set in that order, by SetLabelWidth, ComputeRecordWidth and ArrangeRecords, since
 * each step and all rectangles build on the earlier values. Strip and RecordOffset settle the
 * horizontal place, OnFieldLine the vertical one. Negative positions stand for the label of a
 * field.
 */
#include "splits/record_views/card_geometry.h"

#include "framework/win32/rect.h"
#include "grid/input/input_source.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// In front of each card, and above cards that are too tall to be centred.
constexpr int CardMargin = 5;
/// Between a label and its value.
constexpr int LabelGap = 5;

// The lower limit of 1 also keeps the divisors in both ArrangeRecords methods above zero.
int SoundWidth(int width) { return std::clamp(width, 1, SplitColumnList::MaxWidth); }

}  // namespace

void CardGeometry::SetLabelWidth(int width) { labelWidth_ = SoundWidth(width); }

/// One card fills the split, and keeps that width from then on.
void CardGeometry::ComputeRecordWidth() {
    // A reference into the grid's metrics, so the computed width is stored there, and 0 means not
    // chosen yet. A client width of 400 with labels of 100 and a bar of 17 gives 284. A split too
    // narrow stores 0 again, and the next call computes anew.
    int& cardWidth = split_.OwnerGrid().metrics.cardWidth;
    if (cardWidth == 0) cardWidth = std::max(Width(split_.GetClientRect()) - labelWidth_ - split_.VBarWidth() + 1, 0);
    recordWidth_ = SoundWidth(cardWidth);
}

// Returns how many whole cards fit, which may be 0. A card of 101 in a client height of 301 leaves
// 200, so it starts 100 down. Cards 310 wide need 320 each, and a width of 650 holds two.
int CardGeometry::ArrangeRecords() {
    const RECT client = split_.GetClientRect();
    const int spare = Height(client) - CardHeight();
    cardTop_ = client.top + (spare >= 0 ? spare / 2 : CardMargin);
    return std::max(Width(client), 0) / (CardWidth() + 2 * CardMargin);
}

int CardGeometry::ShownLabelWidth() const { return split_.options.columnHeaders ? labelWidth_ : 0; }

// Counts the full label width even while the labels are hidden, so cards keep their size when
// headers are switched.
int CardGeometry::CardWidth() const { return labelWidth_ + LabelGap + recordWidth_; }

int CardGeometry::RecordStride() const { return CardWidth() + CardMargin; }

int CardGeometry::SelectorHeight() const { return split_.options.recordSelectors ? split_.metrics.rowPitch : 0; }

// With a row pitch of 20, four visible fields and a selector line, a card is 20 + 80 + 1 = 101
// high.
int CardGeometry::CardHeight() const {
    return SelectorHeight() + split_.Columns().VisibleCount() * split_.metrics.rowPitch + 1;
}

// A line that is cut off at the bottom does not count, and a card top below the client area gives
// 0.
int CardGeometry::CountFittingLines() const {
    return std::max<int>(split_.GetClientRect().bottom - cardTop_ - SelectorHeight(), 0) / split_.metrics.rowPitch;
}

// `start` is a distance from the near edge, so callers need not care about direction. In a client
// from 0 to 400, start 5 and width 100 give 5 to 105, or 295 to 395 from right to left.
RECT CardGeometry::Strip(int start, int width) const {
    const RECT client = split_.GetClientRect();
    const int left = split_.IsRightToLeft() ? client.right - start - width : client.left + start;
    return {left, cardTop_, left + width, cardTop_ + CardHeight()};
}

int CardGeometry::RecordOffset(int row) const {
    // Widened to 64 bits because rows far apart times the stride can exceed an int. Rows before
    // the first visible one get 0 and so share its place; with a stride of 315 and first row 4,
    // row 6 lies at 630.
    const std::int64_t offset = (std::int64_t{row} - split_.viewport.firstVisibleRow) * RecordStride();
    return static_cast<int>(std::clamp<std::int64_t>(offset, 0, FarAway));
}

RECT CardGeometry::GetRecordRect(int row) const { return Strip(CardMargin + RecordOffset(row), CardWidth()); }

RECT CardGeometry::GetSelectorRect(int row) const {
    RECT line = GetRecordRect(row);
    line.bottom = line.top + split_.metrics.rowPitch;
    return line;
}

RECT CardGeometry::GetCellsRect() const {
    RECT cells = Trimmed(split_.GetClientRect(), CardMargin, 0);
    cells.top = cardTop_;
    return cells;
}

/// Narrow cards leave room beyond the last one that is shown, which must stay empty.
RECT CardGeometry::GetRecordsArea() const {
    const RECT cells = GetCellsRect();
    // Two visible cards with a stride of 315 take 630 of 700, so 70 are trimmed. Cards that need
    // more than there is trim nothing.
    return Trimmed(cells, 0, std::max(Width(cells) - split_.viewport.visibleRows * RecordStride(), 0));
}

// Replaces only top and bottom; left and right stay the caller's. The sign is dropped because a
// label lies on the same line as its value.
RECT CardGeometry::OnFieldLine(RECT rect, int position) const {
    rect.top = split_.Columns().GetAt(std::abs(position)).offset + SelectorHeight() + 1;
    rect.bottom = rect.top + split_.metrics.baseRowHeight;
    return rect;
}

RECT CardGeometry::GetCellRect(int position, int row) const {
    const int card = CardMargin + RecordOffset(row);
    const int label = ShownLabelWidth();
    // With a label width of 100, the first card has its label from 5 to 105 and its value from
    // 110. Hidden labels have no width, and the value then starts at 10.
    return OnFieldLine(position < 1 ? Strip(card, label) : Strip(card + label + LabelGap, recordWidth_), position);
}

RECT CardGeometry::GetCellTextRect(int position, int row, bool ignoreButton) const {
    return TextRectOfCell(GetCellRect(position, row), std::abs(position), row, ignoreButton);
}

// Besides collecting the fields whose lines meet the rectangle, this marks every visible column in
// view as in paint range, including those whose lines miss it. Lines that just touch the rectangle
// count.
std::vector<int> CardGeometry::GetFieldRange(const RECT& rect) const {
    SplitColumnList& columns = split_.Columns();
    std::vector<int> positions;
    for (int position = split_.viewport.leftColumn; position <= split_.viewport.lastVisibleColumn; ++position) {
        if (!columns.IsVisible(position)) continue;
        columns.SetInPaintRange(position, true);
        const RECT line = OnFieldLine(rect, position);
        if (line.bottom >= rect.top && line.top <= rect.bottom) positions.push_back(position);
    }
    return positions;
}

bool CardGeometry::ShowsLastColumnWhole(int position) const {
    return OnFieldLine({}, position).bottom <= split_.GetClientRect().bottom;
}

bool CardGeometry::IsLeftColumnLast() const {
    return IsColumnFullyVisible(split_.Columns().PrevVisible(split_.Columns().GetCount()), false);
}

bool CardGeometry::AllFieldsFullyVisible() const {
    const int first = split_.Columns().NextVisible(1);
    // No visible column at all counts as everything in view. Otherwise the first and last suffice,
    // since the fields between them lie between their lines.
    return first == 0 || (IsColumnFullyVisible(first, false) && IsLeftColumnLast());
}

int CardGeometry::RowFromPoint(int x, int y) const {
    const int first = split_.viewport.firstVisibleRow;
    // Counts an index rather than the row, so a last row of INT_MAX does not overflow the loop.
    for (int index = 0; index <= split_.viewport.lastVisibleRow - first; ++index) {
        if (Contains(GetRecordRect(first + index), {x, y})) return first + index;
    }
    return 0;
}

int CardGeometry::RowFromPointEx(int x, int y) const {
    const int row = RowFromPoint(x, y);
    // A point over the label gives 0. If RowFromPoint found nothing, row is already 0 and both
    // branches agree.
    return Contains(Trimmed(GetRecordRect(row), ShownLabelWidth(), 0), {x, y}) ? row : 0;
}

// Adds up one row pitch for each visible field. With the fields' top at 30 and a pitch of 20, y
// from 30 to 50 is the first field and 51 to 70 the second; above 30 it is 0, the selector line.
// Hidden columns take no height.
int CardGeometry::ColumnFromPoint(int x, int y) const {
    const Viewport& viewport = split_.viewport;
    if (!viewport.hasVisibleColumns || !split_.PtInView(x, y)) return NoColumn;
    if (y < FieldsTop()) return 0;
    int bottom = FieldsTop();
    for (int position = viewport.leftColumn; position <= viewport.lastVisibleColumn; ++position) {
        if (!split_.Columns().IsVisible(position)) continue;
        bottom += split_.metrics.rowPitch;
        if (y <= bottom) return position;
    }
    return NoColumn;
}

int CardGeometry::HeaderColumnFromPoint(int x, int y) const {
    return split_.options.recordSelectors ? SplitGeometry::HeaderColumnFromPoint(x, y) : NoColumn;
}

/// Only the labels of the first record have borders to drag, so it matters where across the pointer is.
int CardGeometry::RowBorderFromPoint(int y) const {
    const int x = Input().PointerIn(split_.Window()).x;
    for (int position = split_.viewport.leftColumn; position <= split_.viewport.lastVisibleColumn; ++position) {
        const RECT label = GetCellRect(LabelColumn(position), rows::Heading);
        const bool atBorder = std::abs(y - label.bottom) <= RowBorderReach && x >= label.left && x <= label.right;
        if (atBorder && split_.Columns().IsVisible(position) && label.bottom < split_.GetClientRect().bottom) {
            // The border's own place is returned, not the pointer's, and 0 means none. A border at
            // or below the client's bottom cannot be taken.
            return label.bottom;
        }
    }
    return 0;
}

std::optional<SizingEdge> CardGeometry::SizingEdgeFromPoint(int x, int y) const {
    const int row = RowFromPoint(x, y);
    const int position = ColumnFromPoint(x, y);
    // Cards past the fully visible ones cannot be sized, but the first always can, even if none
    // fits. With first row 4 and two full cards, rows 4 and 5 qualify and row 6 does not.
    const bool cutCard = row - split_.viewport.firstVisibleRow >= std::max(split_.viewport.fullVisibleRows, 1);
    if (row == 0 || position < 1 || cutCard) return std::nullopt;
    // The sign of the position tells the two edges apart: negative for the label's, positive for
    // the record's.
    if (IsWithinReach(x, FarEdge(GetCellRect(-position, row)))) return SizingEdge{-position, row};
    if (IsWithinReach(x, FarEdge(GetRecordRect(row)))) return SizingEdge{position, row};
    return std::nullopt;
}

// Unlike the cards, this does not store its result in the grid, so the width follows the columns
// at each call. Inner widths of 80, 120 and 95 give 120; hidden columns count as well.
void TransposedGeometry::ComputeRecordWidth() {
    int width = split_.OwnerGrid().metrics.cardWidth;
    if (width == 0) {
        const SplitColumnList& columns = split_.Columns();
        for (int position = 1; position <= columns.GetCount(); ++position) {
            width = std::max(width, columns.GetInnerWidth(position));
        }
    }
    recordWidth_ = SoundWidth(width);
}

int TransposedGeometry::ArrangeRecords() {
    const RECT cells = GetCellsRect();
    cardTop_ = cells.top;
    return std::max(Width(cells), 0) / RecordStride();
}

int TransposedGeometry::RecordStride() const { return recordWidth_ + split_.GetRowDividerWidth(); }

RECT TransposedGeometry::GetRecordRect(int row) const {
    // Records start behind the shared labels and one divider. With labels of 100, a divider of 2
    // and a stride of 122, the second record starts at 224. Rows before the first visible one
    // stand for the label column itself.
    const int start = ShownLabelWidth() + split_.GetRowDividerWidth() + RecordOffset(row);
    RECT record = row < split_.viewport.firstVisibleRow ? Strip(0, labelWidth_) : Strip(start, recordWidth_);
    // A record counts its selector's line whether or not that is shown.
    record.bottom += split_.metrics.rowPitch - SelectorHeight();
    return record;
}

RECT TransposedGeometry::GetCellsRect() const { return Trimmed(split_.GetClientRect(), ShownLabelWidth(), 0); }

RECT TransposedGeometry::GetRecordsArea() const { return Trimmed(GetCellsRect(), split_.GetRowDividerWidth(), 0); }

RECT TransposedGeometry::GetCellRect(int position, int row) const { return OnFieldLine(GetRecordRect(row), position); }

std::optional<SizingEdge> TransposedGeometry::SizingEdgeFromPoint(int x, int y) const {
    // Edges can be taken only in the selector line above the fields, so without selectors there
    // are none.
    if (!split_.options.recordSelectors || y > FieldsTop()) return std::nullopt;
    const Viewport& viewport = split_.viewport;
    if (split_.options.columnHeaders && IsWithinReach(x, FarEdge(GetRecordRect(rows::Heading)))) {
        return SizingEdge{-viewport.leftColumn, rows::Heading};
    }
    // Limits the count so that first row plus records stays within an int: from INT_MAX - 2 with
    // five full records, two are tested.
    const int records = std::min(viewport.fullVisibleRows, INT_MAX - viewport.firstVisibleRow);
    for (int row = viewport.firstVisibleRow; row < viewport.firstVisibleRow + records; ++row) {
        if (IsWithinReach(x, FarEdge(GetRecordRect(row)))) return SizingEdge{viewport.leftColumn, row};
    }
    return std::nullopt;
}

}  // namespace vtl
