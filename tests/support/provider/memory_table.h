#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "companions/rowset/row_source.h"

namespace vtl::test {

/// A column of a MemoryTable.
struct TableColumn {
    std::wstring name;
    DBTYPE type = DBTYPE_WSTR;
    DBLENGTH size = UnlimitedColumnSize;
    DBCOLUMNFLAGS flags = DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE;
    Variant defaultValue = Variant::Null();  ///< What an inserted row starts with.
    bool autoIncrement = false;              ///< An inserted row starts with its id instead.
    std::optional<DBID> id{};
};

enum class BookmarkStyle { Number, VariableText, Hidden };

/// Rows in memory, stored or computed. A row is known by its id, which counts from 1 in the order of adding and is also
/// its 4-byte bookmark. Nothing here notifies anyone: MemoryRowset does that.
class MemoryTable : public RowSource {
public:
    using Values = std::vector<Variant>;
    /// The value of a computed row in a 0-based column.
    using Formula = std::function<Variant(int id, int column)>;

    explicit MemoryTable(std::vector<TableColumn> columns, BookmarkStyle style = BookmarkStyle::Number);

    /// Appends a row and answers its id. In a child table, `chapter` is the id of the parent row.
    int Add(Values values, HCHAPTER chapter = DB_NULL_HCHAPTER);
    /// Appends rows that take no memory for their values until they are changed.
    void AddComputed(int count, Formula formula);
    Values Get(int id) const;
    Variant Get(int id, int column) const;
    void Set(int id, Values values) { stored_[id] = std::move(values); }
    void Remove(int id);
    /// Puts a removed row back, in the order of the ids.
    void Restore(int id);
    /// Moves a row before the first one whose text in that column is greater.
    void SortIn(int id, int column);

    bool Contains(int id, HCHAPTER chapter = DB_NULL_HCHAPTER) const { return IndexOf(id, chapter).has_value(); }
    /// The ids, in the rows' order.
    const std::vector<int>& Rows(HCHAPTER chapter = DB_NULL_HCHAPTER) const;
    const std::vector<TableColumn>& Schema() const { return schema_; }
    Blob BookmarkOf(int id) const;
    /// 0 when it is no bookmark of this table's kind.
    int IdOf(const Blob& bookmark) const;

    /// Called when a chapter column hands out a handle, which is the id of its row.
    std::function<void(HCHAPTER)> onChapterRead;

    const std::vector<ColumnDescription>& Columns() const override { return columns_; }
    HRESULT ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) override;
    HRESULT GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value) override;
    bool IsDeleted(const SourceRow& row) const override { return !Contains(IdOf(row.bookmark)); }
    HRESULT GetCount(HCHAPTER chapter, DBCOUNTITEM& count) override;
    HRESULT GetPosition(HCHAPTER chapter, const Blob& bookmark, DBCOUNTITEM& position) override;

private:
    std::optional<size_t> IndexOf(int id, HCHAPTER chapter) const;
    /// The lists in which the row stands: the whole table's, and its chapter's.
    std::vector<std::vector<int>*> ListsOf(int id);

    std::vector<TableColumn> schema_;
    std::vector<ColumnDescription> columns_;
    BookmarkStyle style_;
    std::map<HCHAPTER, std::vector<int>> order_;
    std::unordered_map<int, HCHAPTER> chapterOf_;
    std::unordered_map<int, Values> stored_;
    Formula formula_;
    int lastId_ = 0;
};

}  // namespace vtl::test
