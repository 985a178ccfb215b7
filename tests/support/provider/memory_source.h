#pragma once

#include <deque>

#include "companions/rowset/row_position.h"
#include "support/provider/memory_rowset.h"

namespace vtl::test {

/// One data member: a rowset and the current row that its consumers share.
struct MemoryMember {
    /// Moves the current row to the row with that id, as another consumer would; 0 leaves the chapter without a row.
    HRESULT MoveTo(int id, HCHAPTER chapter = DB_NULL_HCHAPTER) const;
    /// The id of the current row; 0 when there is none.
    int CurrentId() const;

    std::wstring name;
    InterfacePtr<MemoryRowset> rowset;
    /// Without one the member only describes its columns, as at design time. Consumers are given it wrapped in a
    /// `CountingRowPosition`.
    InterfacePtr<RowPosition> position;
};

/// A data source for RowSource. An empty member name means the first member. Its calls, those of its members' rowsets
/// and those of their row positions all count on `failing`.
class MemorySource : public ComObject<DataSource> {
public:
    /// Adds a member, or replaces the one of that name, without telling the listeners.
    MemoryMember& SetMember(std::wstring name, InterfacePtr<MemoryRowset> rowset);
    MemoryMember& SetMember(std::wstring name, std::shared_ptr<MemoryTable> table, RowsetOptions options = {});
    /// Null when there is no such member.
    MemoryMember* Member(std::wstring_view name = {});
    void AnnounceMemberChanged(std::wstring_view name);
    size_t ListenerCount() const { return listeners_.size(); }

    /// Asked for the interfaces that are no member's.
    InterfacePtr<IUnknown> extension;
    const std::shared_ptr<FailingCalls> failing = std::make_shared<FailingCalls>();

    STDMETHODIMP getDataMember(DataMember name, REFIID iid, IUnknown** out) override;
    STDMETHODIMP getDataMemberName(LONG index, DataMember* name) override;
    STDMETHODIMP getDataMemberCount(LONG* count) override;
    STDMETHODIMP addDataSourceListener(DataSourceListener* listener) override;
    STDMETHODIMP removeDataSourceListener(DataSourceListener* listener) override;

private:
    std::deque<MemoryMember> members_;
    std::vector<InterfacePtr<DataSourceListener>> listeners_;
};

/// A computed table of any size: Id (I4), Name ("Row 7"), Price (R8, half the id) and Note ("Note 7", NULL in every
/// fifth row).
std::shared_ptr<MemoryTable> MakeNumberedTable(int rows, BookmarkStyle style = BookmarkStyle::Number);

/// The column through which a table refers to the rowset given to MemoryRowset::SetChild.
TableColumn ChapterColumn(std::wstring name);

}  // namespace vtl::test
