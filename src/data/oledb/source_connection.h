#pragma once

#include <memory>
#include <span>
#include <string>

#include "data/cursor/row_handles.h"
#include "framework/util/rc_string.h"

namespace vtl {

/// Receives what a provider and its data source announce.
class ProviderEvents {
public:
    virtual HRESULT OnRowPositionChange(DBREASON reason, DBEVENTPHASE phase, bool cantDeny) = 0;
    virtual HRESULT OnFieldChange(HROW row, std::span<const DBORDINAL> columns, DBREASON reason, DBEVENTPHASE phase,
                                  bool cantDeny) = 0;
    virtual HRESULT OnRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase, bool cantDeny) = 0;
    virtual HRESULT OnRowsetChange(DBREASON reason, DBEVENTPHASE phase) = 0;
    virtual void OnDataMemberChanged(BSTR member) = 0;

protected:
    ~ProviderEvents() = default;
};

/// A sink advised on a connection point, until this object ends.
class Advisory {
public:
    Advisory() = default;
    Advisory(Advisory&& other) noexcept = default;
    Advisory& operator=(Advisory other) noexcept;
    ~Advisory();

    [[nodiscard]] HRESULT Advise(IUnknown& source, REFIID events, IUnknown& sink);

private:
    InterfacePtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

/// The notification objects of one cursor. A provider that keeps them after the cursor has gone reaches nobody.
class ProviderSinks {
public:
    explicit ProviderSinks(ProviderEvents& events);
    ProviderSinks(const ProviderSinks&) = delete;
    ProviderSinks& operator=(const ProviderSinks&) = delete;
    ~ProviderSinks();

    IUnknown& RowPositionSink() const { return *rowPositionSink_.Get(); }
    IUnknown& RowsetNotifySink() const { return *rowsetNotifySink_.Get(); }
    /// Moves the listener to a data source; null only removes it.
    HRESULT ListenTo(DataSource* source);
    /// From now on nothing is passed on.
    void Detach() { *target_ = nullptr; }

private:
    std::shared_ptr<ProviderEvents*> target_;
    InterfacePtr<IRowPositionChange> rowPositionSink_;
    InterfacePtr<IRowsetNotify> rowsetNotifySink_;
    InterfacePtr<DataSourceListener> listener_;
    InterfacePtr<DataSource> listenedSource_;
};

/// The rowset and the shared current row of one data member, with the sinks advised on them.
struct MemberConnection {
    /// On failure nothing is held and nothing stays advised.
    [[nodiscard]] HRESULT Open(DataSource& source, const RcString& member, const ProviderSinks& sinks);
    void Unadvise();

    InterfacePtr<IRowsetLocate> rowset;
    InterfacePtr<IRowPosition> rowPosition;
    Advisory rowsetAdvisory;
    Advisory rowPositionAdvisory;
};

/// The object that getDataMember gives for an interface. An empty name asks for the default member. Answers E_FAIL
/// when the source succeeds without giving one.
[[nodiscard]] HRESULT GetDataMember(DataSource& source, const RcString& member, REFIID iid, void** out);

/// The names of a source's members, without those that it cannot give.
std::vector<std::wstring> ReadMemberNames(DataSource& source);

}  // namespace vtl
