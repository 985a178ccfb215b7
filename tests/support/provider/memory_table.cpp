/*
 * Keeps the order of rows apart from their values: `order_` lists ids for the whole table and for
 * each chapter, while values come from `stored_` or else from the formula. Removing, restoring and
 * sorting rows touch the lists alone. A read turns a bookmark into an id and the id into an index,
 * and hands back bookmarks, from which GetValue later finds the cells.
 */
#include "support/provider/memory_table.h"

#include <algorithm>
#include <charconv>

namespace vtl::test {
namespace {

/// Makes a text bookmark too long to lie inside a Blob.
constexpr std::string_view BookmarkPrefix = "the bookmark of row ";

ColumnDescription BookmarkColumnOf(BookmarkStyle style) {
    // The empty description still takes up ordinal 0, so the schema's columns begin at 1 in this
    // style too.
    if (style == BookmarkStyle::Hidden) return {};
    if (style == BookmarkStyle::VariableText) return ColumnDescription::Bookmark(DBTYPE_BYTES, UnlimitedColumnSize);
    return ColumnDescription::Bookmark(DBTYPE_I4, sizeof(int));
}

// Takes a copy, which ChangeType converts in place. A value that has no text form counts as empty
// and so sorts before all other text.
std::wstring TextOf(Variant value) {
    return SUCCEEDED(value.ChangeType(VT_BSTR)) ? std::wstring(BstrView(value.bstrVal)) : std::wstring();
}

}  // namespace

MemoryTable::MemoryTable(std::vector<TableColumn> columns, BookmarkStyle style)
    : schema_(std::move(columns)), columns_{BookmarkColumnOf(style)}, style_(style) {
    for (const TableColumn& column : schema_) {
        columns_.push_back({column.name, column.type, column.size, column.flags, column.id});
    }
}

int MemoryTable::Add(Values values, HCHAPTER chapter) {
    const int id = ++lastId_;
    // Fills a short row with NULL and cuts a long one, so that Get finds a value for every schema
    // column.
    values.resize(schema_.size(), Variant::Null());
    stored_[id] = std::move(values);
    // Must come before ListsOf, which would otherwise miss the chapter's list.
    if (chapter != DB_NULL_HCHAPTER) chapterOf_[id] = chapter;
    for (std::vector<int>* list : ListsOf(id)) list->push_back(id);
    return id;
}

void MemoryTable::AddComputed(int count, Formula formula) {
    // There is one formula for the table, so a second call also changes what earlier computed rows
    // give, except those stored by Set.
    formula_ = std::move(formula);
    std::generate_n(std::back_inserter(order_[DB_NULL_HCHAPTER]), count, [&] { return ++lastId_; });
}

Variant MemoryTable::Get(int id, int column) const {
    const auto row = stored_.find(id);
    return row == stored_.end() ? formula_(id, column) : row->second.at(column);
}

MemoryTable::Values MemoryTable::Get(int id) const {
    Values values;
    for (int column = 0; column < std::ssize(schema_); ++column) values.push_back(Get(id, column));
    return values;
}

std::vector<std::vector<int>*> MemoryTable::ListsOf(int id) {
    // The operator creates a missing list. Pointers to a map's values survive that, so the first
    // stays good when the second is added.
    std::vector lists{&order_[DB_NULL_HCHAPTER]};
    if (chapterOf_.contains(id)) lists.push_back(&order_[chapterOf_[id]]);
    return lists;
}

void MemoryTable::Remove(int id) {
    // The values and the chapter are kept, which is how Restore can put the row back into the same
    // lists.
    for (std::vector<int>* list : ListsOf(id)) std::erase(*list, id);
}

void MemoryTable::Restore(int id) {
    for (std::vector<int>* list : ListsOf(id)) {
        // Restoring 3 into 1, 2, 4 puts it before 4. The row must have been removed first, or it
        // would be listed twice.
        list->insert(std::ranges::find_if(*list, [&](int other) { return other > id; }), id);
    }
}

void MemoryTable::SortIn(int id, int column) {
    Remove(id);
    const std::wstring key = TextOf(Get(id, column));
    for (std::vector<int>* list : ListsOf(id)) {
        // Keys compare as text: with "2" and "9" in the list, "10" goes before "2". A row with an
        // equal key goes after those already there.
        list->insert(std::ranges::find_if(*list, [&](int other) { return TextOf(Get(other, column)) > key; }), id);
    }
}

const std::vector<int>& MemoryTable::Rows(HCHAPTER chapter) const {
    static const std::vector<int> none;
    const auto list = order_.find(chapter);
    return list == order_.end() ? none : list->second;
}

std::optional<size_t> MemoryTable::IndexOf(int id, HCHAPTER chapter) const {
    const std::vector<int>& rows = Rows(chapter);
    // The ids rise unless rows were sorted, so bisecting nearly always finds the row.
    auto row = std::partition_point(rows.begin(), rows.end(), [&](int other) { return other < id; });
    // Decides for sorted lists: seeking 1 in 2, 3, 1, the bisection stops at 2, and the linear
    // search finds index 2.
    if (row == rows.end() || *row != id) row = std::ranges::find(rows, id);
    return row == rows.end() ? std::nullopt : std::optional<size_t>(row - rows.begin());
}

Blob MemoryTable::BookmarkOf(int id) const {
    if (style_ != BookmarkStyle::VariableText) return Blob(&id, sizeof id);
    const std::string text = std::string(BookmarkPrefix) + std::to_string(id);
    return Blob(text.data(), text.size());
}

int MemoryTable::IdOf(const Blob& bookmark) const {
    int id = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(bookmark.Data()), bookmark.Length());
    if (style_ != BookmarkStyle::VariableText) {
        // The length check turns away the one-byte standard bookmarks; `id` then stays 0, which no
        // row has.
        if (bytes.size() == sizeof id) std::memcpy(&id, bytes.data(), sizeof id);
    } else if (bytes.starts_with(BookmarkPrefix)) {
        std::from_chars(bytes.data() + BookmarkPrefix.size(), bytes.data() + bytes.size(), id);
    }
    return id;
}

HRESULT MemoryTable::ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) {
    const std::vector<int>& ids = Rows(from.chapter);
    // For an empty list the last index is -1, so the loop below adds nothing and the answer is
    // still S_OK.
    std::int64_t index = from.start.IsLastBookmark() ? std::ssize(ids) - 1 : 0;
    if (from.start.Length() > STD_BOOKMARKLENGTH) {
        const std::optional<size_t> start = IndexOf(IdOf(from.start), from.chapter);
        if (!start) return DB_E_BADBOOKMARK;
        index = *start;
    }
    // With 10 rows, the last bookmark, offset -2 and count 5, this reads indexes 7, 8 and 9. A
    // start outside the list gives no rows; it is not moved to the nearest one.
    for (index += from.offset; count > 0 && index >= 0 && index < std::ssize(ids); ++index, --count) {
        rows.push_back({BookmarkOf(ids[index])});
    }
    return S_OK;
}

HRESULT MemoryTable::GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value) {
    const int id = IdOf(row.bookmark);
    const bool isChapter = columns_[ordinal].type == DBTYPE_HCHAPTER;
    // A chapter's handle is its parent row's id, the same number that Add takes as `chapter`.
    // Other columns need an ordinal of at least 1.
    value = isChapter ? Variant(id) : Get(id, static_cast<int>(ordinal - 1));
    if (isChapter && onChapterRead) onChapterRead(id);
    return S_OK;
}

HRESULT MemoryTable::GetCount(HCHAPTER chapter, DBCOUNTITEM& count) {
    count = Rows(chapter).size();
    return S_OK;
}

HRESULT MemoryTable::GetPosition(HCHAPTER chapter, const Blob& bookmark, DBCOUNTITEM& position) {
    const std::optional<size_t> index = IndexOf(IdOf(bookmark), chapter);
    // Positions count from 1; for an unknown bookmark `position` is left as it was.
    if (index) position = *index + 1;
    return index ? S_OK : DB_E_BADBOOKMARK;
}

}  // namespace vtl::test
