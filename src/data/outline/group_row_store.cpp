#include "data/outline/group_row_store.h"

#include <algorithm>
#include <utility>

#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr int GrowthRows = 5000;

std::int64_t CountBelow(std::span<const int> rows, std::int64_t row) {
    return std::ranges::lower_bound(rows, row) - rows.begin();
}

}  // namespace

HRESULT GroupRowStore::Create(OleDbCursor& cursor, InterfacePtr<GroupRowStore>& store) {
    InterfacePtr<TabulonArray> array;
    VTL_RETURN_IF_FAILED(
        CoCreateInstance(ArrayClassId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(TabulonArray), array.PutVoid()));

    // A copy, since the provider may fire events whose handlers close the cursor.
    const ColumnList* known = cursor.GetColumnInfo();
    const ColumnList fields = known ? *known : ColumnList();
    const int levelCount = static_cast<int>(fields.chapters.size()) + 1;
    store = MakeCom<GroupRowStore>(array, levelCount, fields.Count(), cursor.IsReadOnlySource());
    if (cursor.IsOpen()) {
        store->reader_.BuildGroupRows(*cursor.Rowset(), cursor.Chapter(), fields, store->readOnlySource_);
    }
    store->Resize(store->groups_.RowCount());
    return S_OK;
}

GroupRowStore::GroupRowStore(InterfacePtr<TabulonArray> array, int levelCount, int columnCount, bool readOnlySource)
    : array_(std::move(array)), columnCount_(columnCount), readOnlySource_(readOnlySource), groups_(levelCount) {}

void GroupRowStore::Resize(int rowCount) {
    const int lastColumn = FirstColumn + columnCount_ - 1;
    if (SUCCEEDED(ReDimArray(*array_, 0, rowCount - 1, FirstColumn, lastColumn))) arrayRows_ = rowCount;
}

void GroupRowStore::MakeRoomFor(int row) {
    if (row >= arrayRows_) Resize((row / GrowthRows + 1) * GrowthRows);
}

void GroupRowStore::SetValue(int row, int column, const Variant& value) {
    MakeRoomFor(row);
    static_cast<void>(PutElement(*array_, row, column, value));
}

void GroupRowStore::FillDown(int firstRow, int lastRow, int firstColumn, int endColumn) {
    // Every level of such a source supplies all the columns itself.
    if (readOnlySource_ || lastRow == firstRow) return;
    for (int column = firstColumn; column < endColumn; ++column) {
        Variant value;
        if (FAILED(GetElement(*array_, firstRow, column, value))) continue;
        for (int row = firstRow + 1; row <= lastRow; ++row) SetValue(row, column, value);
    }
}

int GroupRowStore::Toggle(int row, int level) {
    GroupNode* const top = groups_.FindNode(row, 0);
    if (top && top->hasChildren && level == 0 && !std::exchange(top->childrenFetched, true)) {
        reader_.ExpandGroupRow(top->bookmark, top->firstRow, top->lastRow);
    }
    return groups_.Toggle(row, level);
}

HRESULT GroupRowStore::QueryInterface(REFIID iid, void** out) {
    return iid == __uuidof(TabulonArray) ? array_->QueryInterface(iid, out) : ComObject::QueryInterface(iid, out);
}

HRESULT GroupRowStore::NextVisibleRow(LONG* row, LONG step, LONG min, LONG max) {
    if (!row || step == 0) return E_INVALIDARG;
    if (*row < min || *row > max) return E_FAIL;
    if (groups_.IsRowVisible(*row)) return S_OK;
    return Guard([&] {
        // Only the rows that whole steps reach count, so the visible rows are walked for the first of them.
        const std::int64_t from = *row, stride = step;
        const auto reached = [&](int visible) { return (visible - from) % stride == 0; };
        const std::span<const int> visible = groups_.VisibleRows();
        const auto start = visible.begin() + CountBelow(visible, from);
        if (step > 0) {
            const auto found = std::find_if(start, std::ranges::upper_bound(visible, max), reached);
            if (found == visible.end() || *found > max) return E_FAIL;
            *row = *found;
        } else {
            const auto first = std::ranges::lower_bound(visible, min);
            const auto found =
                std::find_if(std::make_reverse_iterator(start), std::make_reverse_iterator(first), reached);
            if (found.base() == first) return E_FAIL;
            *row = *found;
        }
        return S_OK;
    });
}

HRESULT GroupRowStore::MoveByVisibleRows(LONG* row, LONG count, LONG min, LONG max) {
    if (!row) return E_INVALIDARG;
    if (count == 0) return S_OK;
    return Guard([&] {
        const std::span<const int> visible = groups_.VisibleRows();
        const std::int64_t index =
            count > 0 ? CountBelow(visible, std::int64_t{*row} + 1) + count - 1 : CountBelow(visible, *row) + count;
        if (index >= 0 && index < std::ssize(visible) && visible[index] >= min && visible[index] <= max) {
            *row = visible[index];
            return S_OK;
        }
        // No row lies just outside a range that ends at the end of the numbers.
        const std::int64_t outside = count > 0 ? std::int64_t{max} + 1 : std::int64_t{min} - 1;
        if (!std::in_range<LONG>(outside)) return E_FAIL;
        *row = static_cast<LONG>(outside);
        return S_OK;
    });
}

LONG GroupRowStore::CountVisibleRowsBefore(LONG row) {
    return GuardOr(LONG{0}, [&] { return static_cast<LONG>(CountBelow(groups_.VisibleRows(), row)); });
}

}  // namespace vtl
