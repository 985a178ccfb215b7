#pragma once

#include "grid/model/grid_column.h"
#include "grid/model/record_array.h"

namespace vtl {

class Extent;

/// The columns of a grid, numbered from 1 and shared by all its splits. A function that answers a column answers null
/// for a number out of range.
class ColumnTable : public RecordArray<GridColumn> {
public:
    /// Both are the grid's live settings, and must outlive the table.
    ColumnTable(const Extent& rowHeight, const bool& linksNotFollowed)
        : rowHeight_(rowHeight), linksNotFollowed_(linksNotFollowed) {}

    /// An empty column whose buttons fit the row height. An index out of range, such as 0, appends it.
    GridColumn& InsertAt(int index);
    /// Empty columns as `InsertAt` makes them, each before the column at the full index beside it, as
    /// `RecordArray::InsertFull` places them.
    void InsertFull(std::span<const int> places, std::span<std::unique_ptr<GridColumn>> added);
    /// Also marks the master as having linked columns; with the index 0, as having none.
    void SetLink(int index, int master);
    void CopyColumn(int to, int from);

    /// The column's master, or the column itself when it has none.
    GridColumn* GetMaster(int index) const;
    /// As GetMaster while the grid follows links; otherwise the column itself.
    GridColumn* GetEffective(int index) const;

    int CountUnlinked() const;
    /// The full index of the n-th column without a link, or 0. Without `force` and the alternate numbering, n.
    int IndexOfUnlinked(int n, bool force) const;
    /// A full index in the numbering now in force; a linked column counts as the unlinked one before it.
    int UnlinkedOrdinal(int fullIndex) const;
    /// The full index of the master's linked column number n, counted from 0; 0 when there is none.
    int NthLinked(int master, int n) const;

private:
    const Extent& rowHeight_;
    const bool& linksNotFollowed_;
};

}  // namespace vtl
