#pragma once

#include <vector>

#include "framework/automation/interface_part.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/ole_db.h"

namespace vtl {

class CursorHost;
class DataCursor;

/// The data source through which other consumers read the rows of a control in a non-bound mode. It passes their
/// requests on to the source that the control's own cursor is open on, and that one's notifications back.
class ControlDataSource final : public InterfacePart<DataSource, IUnknown> {
public:
    explicit ControlDataSource(IUnknown& control);
    ~ControlDataSource();

    /// Takes the source of the control's rows, or null when there is none to share, and has the consumers bind again.
    void AttachToSource(IUnknown* source);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP getDataMember(DataMember member, REFIID iid, IUnknown** out) override;
    STDMETHODIMP getDataMemberName(long, DataMember*) override { return E_NOTIMPL; }
    STDMETHODIMP getDataMemberCount(long* count) override;
    STDMETHODIMP addDataSourceListener(DataSourceListener* listener) override;
    /// However often it was added.
    STDMETHODIMP removeDataSourceListener(DataSourceListener* listener) override;

private:
    class DataMemberRelay;
    using Announcement = decltype(&DataSourceListener::dataMemberChanged);

    void Announce(Announcement announcement, DataMember member);
    void SetUpstream(InterfacePtr<DataSource> source);

    std::vector<InterfacePtr<DataSourceListener>> listeners_;
    InterfacePtr<DataSource> upstream_;
    const InterfacePtr<DataMemberRelay> relay_;
    // Controls may be bound to each other in a ring, round which these two keep a call from going for ever.
    bool forwarding_ = false;
    int nestedAnnouncements_ = 0;
};

bool IsDataSourceIid(REFIID iid);
/// Whether the rowset that `CreateOwnRowset` makes is to be asked for that interface.
bool IsRowsetInterfaceIid(REFIID iid);

/// A rowset of VARIANT columns, one for each column of the control, bound or not, over the rows of its cursor.
[[nodiscard]] HRESULT CreateOwnRowset(CursorHost& host, const DataCursor& cursor, InterfacePtr<IUnknown>& rowset);

}  // namespace vtl
