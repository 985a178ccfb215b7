/*
 * Adds to the record array what columns need: buttons fitted to the row height, a flag on masters,
 * and lookups that resolve links. Links hold full indexes, so masters are fetched with GetFullAt.
 * Plain indexes follow the numbering in force.
 */
#include "grid/model/column_table.h"

#include "grid/model/extent.h"

namespace vtl {

namespace {

void FitButtons(GridColumn& column, const Extent& rowHeight) {
    // Capped first, so that adding 1 to an extent of INT_MAX pixels cannot overflow.
    const int height = std::min(rowHeight.GetPixels(), INT_MAX - 1) + 1;
    column.cellButton.SetAvailableHeight(height);
    column.filterButton.SetAvailableHeight(height);
}

}  // namespace

GridColumn& ColumnTable::InsertAt(int index) {
    GridColumn& column = RecordArray::InsertAt(index);
    FitButtons(column, rowHeight_);
    return column;
}

void ColumnTable::InsertFull(std::span<const int> places, std::span<std::unique_ptr<GridColumn>> added) {
    // Comes before the base call, which moves the columns out of `added`.
    for (const auto& column : added) FitButtons(*column, rowHeight_);
    RecordArray::InsertFull(places, added);
}

void ColumnTable::SetLink(int index, int master) {
    RecordArray::SetLink(index, master);
    // The base ignores index 0, so SetLink(0, 3) only clears the flag of column 3.
    if (GridColumn* column = GetFullAt(master)) column->hasLinkedColumns = index > 0;
}

void ColumnTable::CopyColumn(int to, int from) {
    if (!Contains(to) || !Contains(from)) return;
    GetAt(to)->CopyFrom(*GetAt(from));
    // The base's SetLink leaves the master's flag alone.
    RecordArray::SetLink(to, GetLink(from));
}

GridColumn* ColumnTable::GetMaster(int index) const {
    GridColumn* master = GetFullAt(GetLink(index));
    return master ? master : GetAt(index);
}

GridColumn* ColumnTable::GetEffective(int index) const { return linksNotFollowed_ ? GetAt(index) : GetMaster(index); }

int ColumnTable::CountUnlinked() const {
    int count = 0;
    for (int index = 1; index <= GetFullCount(); ++index) count += GetFullAt(index)->link == NoLink;
    return count;
}

int ColumnTable::IndexOfUnlinked(int n, bool force) const {
    if (!IsAlternate() && !force) return n;
    return n < 1 ? 0 : NthLinked(NoLink, n - 1);
}

int ColumnTable::UnlinkedOrdinal(int fullIndex) const {
    if (!IsAlternate()) return fullIndex;
    // With 1 and 3 unlinked and 2 linked, full index 2 gives 1, since the second unlinked column
    // lies beyond it.
    int ordinal = 0;
    while (Contains(ordinal + 1) && FullIndex(ordinal + 1) <= fullIndex) ++ordinal;
    return ordinal;
}

int ColumnTable::NthLinked(int master, int n) const {
    int passed = 0;
    for (int index = 1; index <= GetFullCount(); ++index) {
        if (GetFullAt(index)->link == master && passed++ == n) return index;
    }
    return 0;
}

}  // namespace vtl
