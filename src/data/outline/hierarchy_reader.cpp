#include "data/outline/hierarchy_reader.h"

#include <algorithm>

#include "data/cursor/column_list.h"
#include "data/outline/group_row_store.h"

namespace vtl {
namespace {

constexpr int RowsPerBatch = 100;
/// Where a chapter accessor puts the handle.
constexpr size_t OnlySlot = 0;

InterfacePtr<IRowsetLocate> ChildRowset(IRowsetLocate& parent, DBORDINAL chapterColumn) {
    InterfacePtr<IRowsetLocate> child;
    const auto info = Query<IRowsetInfo>(&parent);
    if (!info || FAILED(info->GetReferencedRowset(chapterColumn, IID_IRowsetLocate, child.PutUnknown()))) return {};
    return child;
}

}  // namespace

void HierarchyReader::BuildGroupRows(IRowsetLocate& rowset, HCHAPTER chapter, const ColumnList& fields,
                                     bool repeatsTop) {
    BuildLevel(InterfacePtr(&rowset), fields, repeatsTop);
    FillGroupLevel(chapter);
}

void HierarchyReader::BuildLevel(InterfacePtr<IRowsetLocate> rowset, const ColumnList& fields, bool repeatsTop) {
    const int depth = static_cast<int>(levels_.size());
    Level& level = levels_.emplace_back();
    level.rowset = rowset;

    RowLayout values;
    for (int index = 0; index < fields.Count(); ++index) {
        const ColumnInfo& field = *fields.At(index);
        if (field.IsUnbound() || (field.level != depth && !repeatsTop)) continue;
        if (level.columnCount++ == 0) level.firstColumn = GroupRowStore::FirstColumn + index;
        values.AddValue(field.ordinal, DBTYPE_BSTR);
    }
    if (level.columnCount == 0) return;
    // Rows are only ever looked up again at the top level.
    if (depth == 0 && fields.hasBookmark) level.bookmarkSlot = values.AddBookmark(fields.bookmarkSize);

    const bool hasChapter = depth < std::ssize(fields.chapters);
    const auto child = hasChapter ? ChildRowset(*rowset, fields.chapters[depth]) : nullptr;
    if (child) {
        RowLayout chapter;
        chapter.AddValue(fields.chapters[depth], DBTYPE_HCHAPTER);
        if (FAILED(level.chapterAccessor.Create(*rowset, std::move(chapter)))) return;
        level.chapterSlot = values.AddValue(fields.chapters[depth], DBTYPE_HCHAPTER);
    }
    if (SUCCEEDED(level.valueAccessor.Create(*rowset, std::move(values))) && child) {
        BuildLevel(child, fields, repeatsTop);
    }
}

bool HierarchyReader::HasRows(int level) const {
    return level < std::ssize(levels_) && levels_[level].valueAccessor.Handle() != DB_NULL_HACCESSOR;
}

/// Calls `visit(image)` for the rows of a chapter until it answers false. Without an accessor nothing is read into the
/// image.
template <class Visit>
void HierarchyReader::ForEachRow(int level, HCHAPTER chapter, const RowAccessor* accessor, Visit visit) {
    // Below the top, no chapter would mean the children of all rows.
    if (!HasRows(level) || (level > 0 && chapter == DB_NULL_HCHAPTER)) return;
    IRowsetLocate& rowset = *levels_[level].rowset;
    if (FAILED(rowset.RestartPosition(chapter))) return;

    RowImage image(accessor ? *accessor : levels_[level].valueAccessor);
    while (true) {
        const RowBatch batch = TakeRows(&rowset, RowsPerBatch, [&](DBCOUNTITEM* obtained, HROW** handles) {
            return rowset.GetNextRows(chapter, 0, RowsPerBatch, obtained, handles);
        });
        if (batch.rows.empty()) return;
        for (const HeldRow& row : batch.rows) {
            if (accessor && FAILED(image.Read(rowset, row.Get()))) break;
            if (!visit(image)) return;
        }
    }
}

HeldChapter HierarchyReader::TakeChapter(int level, const RowImage& image, std::optional<size_t> slot) const {
    return slot ? HeldChapter(levels_[level + 1].rowset.Get(), image.Chapter(*slot)) : HeldChapter();
}

void HierarchyReader::PlaceValues(const Level& level, RowImage& image, int row) {
    for (int slot = 0; slot < level.columnCount; ++slot) {
        if (image.Status(slot) == DBSTATUS_S_OK) store_.SetValue(row, level.firstColumn + slot, image.TakeValue(slot));
    }
}

void HierarchyReader::FillGroupLevel(HCHAPTER chapter) {
    const Level& top = levels_.front();
    int row = 0;
    ForEachRow(0, chapter, &top.valueAccessor, [&](RowImage& image) {
        const int children = WalkLevel(1, TakeChapter(0, image, top.chapterSlot).Get(), row);
        const int lastRow = row + std::max(children, 1) - 1;
        const auto bookmark = top.bookmarkSlot ? image.Bookmark(*top.bookmarkSlot) : std::nullopt;
        store_.Groups().AddRange(row, lastRow, bookmark.value_or(Blob()), children > 0);
        PlaceValues(top, image, row);
        store_.FillDown(row, lastRow, top.firstColumn, top.firstColumn + top.columnCount);
        row = lastRow + 1;
        // The bound is on the numbered rows, which the children of a group share with it, not on the groups.
        return row < MostTopLevelRows;
    });
}

int HierarchyReader::WalkLevel(int level, HCHAPTER chapter, int firstRow) {
    if (!HasRows(level)) return 0;
    const bool rowsAreGroups = levels_[level].chapterSlot.has_value();
    int row = firstRow;
    ForEachRow(level, chapter, rowsAreGroups ? &levels_[level].chapterAccessor : nullptr, [&](RowImage& image) {
        const int children = rowsAreGroups ? WalkLevel(level + 1, TakeChapter(level, image, OnlySlot).Get(), row) : 0;
        const int count = std::max(children, 1);
        if (rowsAreGroups) store_.Groups().AddChildRange(row, count, level, children > 0);
        row += count;
        return true;
    });
    return row - firstRow;
}

void HierarchyReader::FillChildRows(int level, HCHAPTER chapter, int firstRow, int lastRow) {
    if (!HasRows(level)) return;
    const Level& reading = levels_[level];
    int row = firstRow;
    ForEachRow(level, chapter, &reading.valueAccessor, [&](RowImage& image) {
        PlaceValues(reading, image, row);
        // The source may have changed since the groups were measured, and no row may spill into its neighbour's.
        const GroupNode* group = store_.Groups().FindNode(row, level);
        const int groupEnd = group ? group->lastRow : row;
        FillChildRows(level + 1, TakeChapter(level, image, reading.chapterSlot).Get(), row, groupEnd);
        store_.FillDown(row, groupEnd, reading.firstColumn, reading.firstColumn + reading.columnCount);
        row = groupEnd + 1;
        return row <= lastRow;
    });
}

void HierarchyReader::ExpandGroupRow(const Blob& bookmark, int firstRow, int lastRow) {
    if (!HasRows(1) || bookmark.IsEmpty()) return;
    const Level& top = levels_.front();
    const RowBatch batch = TakeRows(top.rowset.Get(), 1, [&](DBCOUNTITEM* obtained, HROW** handles) {
        return top.rowset->GetRowsAt(0, DB_NULL_HCHAPTER, bookmark.Length(), bookmark.Data(), 0, 1, obtained, handles);
    });
    RowImage image(top.chapterAccessor);
    if (batch.rows.empty() || FAILED(image.Read(*top.rowset, batch.rows.front().Get()))) return;
    FillChildRows(1, TakeChapter(0, image, OnlySlot).Get(), firstRow, lastRow);
}

}  // namespace vtl
