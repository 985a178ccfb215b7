/*
 * Answers what a cell shows by trying sources in order: the open editor or pending value for the
 * current cell, then the column's cache, then the owner through its callbacks. An owner's answer
 * is broadcast to the splits, whose caches then serve later calls. A row number becomes a cache
 * index by subtracting the viewport's first visible row, so nothing is read from the caches for a
 * cell out of view. Unchecking the current row runs a complete edit per check box against the
 * owner, whose handlers may end the split, so that is tested again after such calls.
 */
#include "splits/cells/cell_values.h"

#include "grid/api/messages.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int NotCached = -1;
/// A kind of value that only an owner makes.
constexpr CellKind Metafile{3};

/// The text of a picture: its kind, and the value that it stands for among the column's value items.
std::string DescribePicture(const CellText& picture, const ValueItemList* items) {
    // The item's value is appended after a dot, so a picture that stands for the value 3 reads
    // "<Bitmap>.3". Without an item list or a match, the kind stands alone.
    std::string text = picture.IsPicture() ? "<Bitmap>" : "<Metafile>";
    const int index = items ? items->FindByDisplay(picture) : ValueItemList::NoItem;
    if (index != ValueItemList::NoItem) text.append(".").append(items->Items()[index].value.GetText());
    return text;
}

}  // namespace

// The guard for CachedValue: it keeps the subtraction of the first visible row from giving an
// index outside the rows on show.
bool CellValues::IsInView(int position, int row) const {
    return split_.viewport.HasRow(row) && split_.viewport.HasColumn(position);
}

const CellText& CellValues::CachedValue(int position, int row) const {
    if (!IsInView(position, row)) return CellText::Empty();
    return split_.Columns().GetAt(position).cache.GetValueAt(row - split_.viewport.firstVisibleRow);
}

bool CellValues::IsCellCached(int position, int row) const {
    // Without a cell text callback this is false even if an entry exists, which agrees with
    // GetCellDisplayText, where such a grid has no values at all.
    return split_.OwnerGrid().Owner().cellTextCallback && !CachedValue(position, row).IsEmpty();
}

CellText CellValues::GetCellDisplayText(int position, int row, int* cacheIndex) {
    if (cacheIndex) *cacheIndex = NotCached;
    const Grid& grid = split_.OwnerGrid();
    if (!grid.Owner().cellTextCallback) return {};

    const CurrentCell& current = split_.current;
    // The current cell is answered before any cache, because the caches may still hold the value
    // from before the edit. An open editor outranks a pending value. While the filter bar is
    // current, neither belongs to the data row, so both are passed over.
    if (!current.inFilterBar && position == current.column && row == grid.currentRow) {
        if (split_.Editing().IsEditing()) return EditedValue();
        if (!current.pendingValue.IsEmpty()) return current.pendingValue;
    }
    // An ordinary cell out of view yields an empty value and the owner is not asked. Only while
    // the filter bar is current does the column's filter text stand in.
    if (!IsInView(position, row)) {
        const std::string& filter = split_.Columns().GetGridColumn(position).filterText;
        return current.inFilterBar && !filter.empty() ? CellText::FromText(filter) : CellText{};
    }

    // Called for its side effect: a bookmark missing from the row cache is fetched and broadcast
    // before the cell's own value is looked up.
    GetRowBookmark(row);
    CellText value = CachedValue(position, row);
    if (value.IsEmpty()) value = FetchValue(position, row);
    // View and index are worked out after the fetch, as the owner's code has run in between. With
    // row 10 at the top, row 12 reports index 2. An empty value leaves the index at -1.
    if (cacheIndex && !value.IsEmpty() && IsInView(position, row)) *cacheIndex = row - split_.viewport.firstVisibleRow;
    return value;
}

/// The editor's text, with the picture that the cell showed beside its own.
CellText CellValues::EditedValue() const {
    CellText value = CellText::FromText(split_.Editing().Editor()->GetText());
    const CellText& cached = CachedValue(split_.current.column, split_.OwnerGrid().currentRow);
    // In a list value item 1 is the picture, so it is carried over while the text comes from the
    // editor. Both the pending and the cached value are looked at, and whichever is a list adds
    // its picture.
    for (const CellText* former : {&std::as_const(split_.current.pendingValue), &cached}) {
        if (former->IsList()) value.Append(former->GetItem(1));
    }
    return value;
}

CellText CellValues::FetchValue(int position, int row) {
    if (!split_.Columns().Contains(position)) return {};
    Grid& grid = split_.OwnerGrid();
    const int column = split_.Columns().GetColumnNumber(position);
    CellText value = grid.Owner().FetchCellText(column, row, true);
    // The null split excludes none, so the asking split stores the value too. An empty answer is
    // not stored, so the next call asks the owner again.
    if (!value.IsEmpty()) grid.AllSplits().ForEachOtherSplitStoreCell(nullptr, column, row, value);
    return value;
}

const char* CellValues::GetCellString(int position, int row) {
    // While the filter bar is current the given row is ignored and the filter bar's row is used
    // instead.
    const CellText value = GetCellDisplayText(position, split_.current.inFilterBar ? rows::FilterBar : row);
    // A list counts as text only when its second item is a picture; a list of any other make ends
    // in the last branch and gives an empty string.
    if (value.IsText() || (value.IsList() && value.GetItem(1).IsPicture())) {
        cellString_ = value.GetText();
    } else if (value.IsPicture() || value.Kind() == Metafile) {
        cellString_ = DescribePicture(value, split_.Columns().GetGridColumn(position).ValueItems());
    } else {
        cellString_.clear();
    }
    return cellString_.c_str();
}

CellText CellValues::GetRowBookmark(int row) {
    // Only a row in view has an entry in the row cache. Any other row goes to the owner each time
    // it is asked for.
    if (split_.viewport.HasRow(row)) {
        const CellText& cached = split_.Caches().rows.GetValueAt(row - split_.viewport.firstVisibleRow);
        if (!cached.IsEmpty()) return cached;
    }
    Grid& grid = split_.OwnerGrid();
    if (!grid.Owner().bookmarkCallback) return {};
    CellText bookmark = grid.Owner().FetchBookmark(row);
    if (!bookmark.IsEmpty()) grid.AllSplits().ForEachOtherSplitSetRowCache(nullptr, row, bookmark);
    return bookmark;
}

void CellValues::UncheckCurrentRow() {
    const Grid& grid = split_.OwnerGrid();
    const SplitColumnList& columns = split_.Columns();
    // The count and the split's state are read again on each pass, since Uncheck runs owner code
    // that may remove columns or end the split.
    for (int position = 1; position <= columns.GetCount() && !split_.IsGone(); ++position) {
        if (grid.currentRow <= 1 && split_.HasFilterBar()) return;
        if (columns.GetGridColumn(position).GetValueItemFlags().Presentation() != ValuePresentation::CheckBox) continue;
        // Any text leads to a store, even one that is already "0". Empty cells and pictures are
        // left alone.
        if (GetCellDisplayText(position, grid.currentRow).IsText()) Uncheck(position);
    }
}

void CellValues::Uncheck(int position) {
    Grid& grid = split_.OwnerGrid();
    // Column and row are taken before the owner is told anything, so the whole edit concerns one
    // cell even if a handler moves the current one.
    const int column = split_.Columns().GetColumnNumber(position);
    const int row = grid.currentRow;
    const CellText unchecked = CellText::FromText("0");
    const bool isCurrent = position == split_.current.column;
    // For the current cell the pending value makes GetCellDisplayText show "0" while the owner
    // handles the notices. It is released once the store has been answered.
    if (isCurrent) split_.current.pendingValue = unchecked;

    grid.OwnWindow().Send(msg::EditBegan);
    split_.NotifyOwner(Notification::EditTextChanged);
    if (split_.IsGone()) return;
    const bool stored = grid.Owner().StoreCellValue(column, row, unchecked);
    if (split_.IsGone()) return;
    if (stored) grid.AllSplits().ForEachOtherSplitInvalidateCell(nullptr, column, row);
    if (isCurrent) split_.current.pendingValue.Release();
    // The edit ends as one that stored, whatever the owner answered.
    grid.OwnWindow().Send(msg::EditEnded, EditResult::Stored);
}

}  // namespace vtl
