#include "data/outline/group_row_store.h"

#include <algorithm>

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
    if (!groups_.IsRowVisible(*row)) VTL_RETURN_IF_FAILED(MoveByVisibleRows(row, step > 0 ? 1 : -1, min, max));
    return *row >= min && *row <= max ? S_OK : E_FAIL;
}

HRESULT GroupRowStore::MoveByVisibleRows(LONG* row, LONG count, LONG min, LONG max) {
    if (!row) return E_INVALIDARG;
    if (count == 0) return S_OK;
    return Guard([&] {
        const std::span<const int> visible = groups_.VisibleRows();
        const std::int64_t index =
            count > 0 ? CountBelow(visible, std::int64_t{*row} + 1) + count - 1 : CountBelow(visible, *row) + count;
        const bool arrives =
            index >= 0 && index < std::ssize(visible) && visible[index] >= min && visible[index] <= max;
        *row = arrives ? visible[index] : count > 0 ? max + 1 : min - 1;
        return S_OK;
    });
}

LONG GroupRowStore::CountVisibleRowsBefore(LONG row) {
    return GuardOr(LONG{0}, [&] { return static_cast<LONG>(CountBelow(groups_.VisibleRows(), row)); });
}

}  // namespace vtl
