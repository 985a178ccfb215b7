#pragma once

#include <deque>

#include "data/oledb/row_layout.h"

namespace vtl {

class ColumnList;
class GroupRowStore;

/// Flattens a rowset, and those that its chapter columns refer to, into a store's numbered rows.
///
/// A row of the source stands on the same numbered row as its first child. Every failure of the provider quietly ends
/// the batch or the level that it concerns.
class HierarchyReader {
public:
    /// The top level is cut off once its groups cover so many numbered rows; the last group may run past it.
    static constexpr int MostTopLevelRows = 4950;

    explicit HierarchyReader(GroupRowStore& store) : store_(store) {}

    /// Places the top level's rows with their values, and leaves room for all rows below them. With `repeatsTop`, every
    /// level has the columns of the top one.
    void BuildGroupRows(IRowsetLocate& rowset, HCHAPTER chapter, const ColumnList& fields, bool repeatsTop);
    /// Reads the values below one row of the top level, as far as they fit the room that was left for them.
    void ExpandGroupRow(const Blob& bookmark, int firstRow, int lastRow);

private:
    /// How the rows of one level are read. A level that could not be prepared has none.
    struct Level {
        InterfacePtr<IRowsetLocate> rowset;
        RowAccessor valueAccessor;    ///< The columns in their order, then the two slots below.
        RowAccessor chapterAccessor;  ///< The chapter column alone.
        std::optional<size_t> bookmarkSlot;
        std::optional<size_t> chapterSlot;
        int firstColumn = 0;  ///< In the store.
        int columnCount = 0;
    };

    void BuildLevel(InterfacePtr<IRowsetLocate> rowset, const ColumnList& fields, bool repeatsTop);
    void FillGroupLevel(HCHAPTER chapter);
    /// Adds the groups in a chapter of that level, and answers how many numbered rows it covers.
    int WalkLevel(int level, HCHAPTER chapter, int firstRow);
    void FillChildRows(int level, HCHAPTER chapter, int firstRow, int lastRow);

    template <class Visit>
    void ForEachRow(int level, HCHAPTER chapter, const RowAccessor* accessor, Visit visit);
    bool HasRows(int level) const;
    /// The chapter in a row of that level; none without a slot.
    HeldChapter TakeChapter(int level, const RowImage& image, std::optional<size_t> slot) const;
    void PlaceValues(const Level& level, RowImage& image, int row);

    GroupRowStore& store_;
    std::deque<Level> levels_;
};

}  // namespace vtl
