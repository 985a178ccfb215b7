/*
 * Passes requests for rows from a control's consumers up to a shared source, and that source's
 * notifications down to them. Requests go straight through `getDataMember`, while notifications
 * arrive at a relay object registered with the source, which hands them to `Announce` for the
 * listeners. Attaching another source moves the relay over and then announces a change, so that
 * the consumers ask again. Separately, `CreateOwnRowset` builds a rowset over a cursor through a
 * short-lived companion object.
 */
#include "data/binding/control_data_source.h"

#include <algorithm>

#include "data/oledb/source_connection.h"
#include "data/unbound/rowset_cursor.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

// Announcements at depths 0, 1 and 2 go out; one that arrives while three are running is dropped,
// which ends a ring of controls.
constexpr int MostNestedAnnouncements = 3;

}  // namespace

/// Listens to the upstream source, which may keep it for longer than the control lasts.
class ControlDataSource::DataMemberRelay final : public ComObject<DataSourceListener> {
public:
    explicit DataMemberRelay(ControlDataSource& source) : source_(&source) {}
    // The pointer is not counted, so it must be cleared before the control's part goes. Later
    // notifications then do nothing and still answer S_OK.
    void Detach() { source_ = nullptr; }

    STDMETHODIMP dataMemberChanged(DataMember name) override {
        return Relay(&DataSourceListener::dataMemberChanged, name);
    }
    STDMETHODIMP dataMemberAdded(DataMember name) override { return Relay(&DataSourceListener::dataMemberAdded, name); }
    STDMETHODIMP dataMemberRemoved(DataMember name) override {
        return Relay(&DataSourceListener::dataMemberRemoved, name);
    }

private:
    HRESULT Relay(Announcement announcement, DataMember name) const {
        if (source_) GuardVoid([&] { source_->Announce(announcement, name); });
        return S_OK;
    }

    ControlDataSource* source_;
};

ControlDataSource::ControlDataSource(IUnknown& control)
    : InterfacePart(control), relay_(MakeCom<DataMemberRelay>(*this)) {}

ControlDataSource::~ControlDataSource() {
    // The relay is cut off first, so that a notification sent while it is being removed from the
    // source does not reach a half-destroyed object.
    relay_->Detach();
    SetUpstream(nullptr);
}

// The member is replaced before either source is called, so a call back into this object already
// sees the new one. Null just leaves the relay unregistered.
void ControlDataSource::SetUpstream(InterfacePtr<DataSource> source) {
    if (const auto former = std::exchange(upstream_, source)) former->removeDataSourceListener(relay_.Get());
    if (source) source->addDataSourceListener(relay_.Get());
}

void ControlDataSource::AttachToSource(IUnknown* source) {
    // The consumers hold rows of the former source until they have heard of the change.
    const auto former = upstream_;
    SetUpstream(Query<DataSource>(source));
    Announce(&DataSourceListener::dataMemberChanged, nullptr);
}

void ControlDataSource::Announce(Announcement announcement, DataMember member) {
    if (nestedAnnouncements_ == MostNestedAnnouncements) return;
    const InterfacePtr alive(&owner_);
    const ScopedValue nested(nestedAnnouncements_, nestedAnnouncements_ + 1);
    // Goes over a copy, since a listener may add or remove entries while it is called. One added
    // meanwhile first hears the next announcement, and one added twice is called twice.
    for (const auto& listener : std::vector(listeners_)) {
        // An earlier listener may have removed this one.
        if (std::ranges::count(listeners_, listener) > 0) (listener.Get()->*announcement)(member);
    }
}

// Only the data source interface is answered here. Other requests go to the control, so that
// consumers see one COM object.
HRESULT ControlDataSource::QueryInterface(REFIID iid, void** out) {
    const HRESULT own = QuerySelf(iid, out, __uuidof(DataSource));
    return own == E_NOINTERFACE ? owner_.QueryInterface(iid, out) : own;
}

HRESULT ControlDataSource::getDataMember(DataMember member, REFIID iid, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The local copy keeps the source alive through the call, even if another one is attached
    // meanwhile.
    const auto upstream = upstream_;
    // A request that comes back round a ring of bound controls finds `forwarding_` set and fails
    // here instead of circling on.
    if (!upstream || forwarding_) return E_FAIL;
    const InterfacePtr alive(&owner_);
    const ScopedValue forwarding(forwarding_, true);
    return upstream->getDataMember(member, iid, out);
}

HRESULT ControlDataSource::getDataMemberCount(long* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT ControlDataSource::addDataSourceListener(DataSourceListener* listener) {
    if (!listener) return E_INVALIDARG;
    return Guard([&] {
        listeners_.emplace_back(listener);
        return S_OK;
    });
}

HRESULT ControlDataSource::removeDataSourceListener(DataSourceListener* listener) {
    // Removes each entry for the listener; one that is not in the list is no error.
    std::erase(listeners_, InterfacePtr(listener));
    return S_OK;
}

bool IsDataSourceIid(REFIID iid) { return iid == __uuidof(DataSource); }

bool IsRowsetInterfaceIid(REFIID iid) {
    const IID offered[] = {__uuidof(IRowset),     __uuidof(IRowsetLocate), __uuidof(IRowsetScroll),
                           __uuidof(IRowsetFind), __uuidof(IColumnsInfo),  __uuidof(IAccessor),
                           __uuidof(IRowsetInfo), __uuidof(IConvertType)};
    return std::ranges::count(offered, iid) > 0;
}

HRESULT CreateOwnRowset(CursorHost& host, const DataCursor& cursor, InterfacePtr<IUnknown>& rowset) {
    const auto columns = MakeCom<RowsetCursor>(host);
    // The companion's rowset holds the cursor, so the two would keep each other alive.
    const ScopeExit unlink([&] { columns->ReleaseCompanion(); });
    VTL_RETURN_IF_FAILED(columns->Init(cursor));
    InterfacePtr<DataSource> companion;
    VTL_RETURN_IF_FAILED(QueryInto(*columns, companion));
    return GetDataMember(*companion, {}, __uuidof(IRowset), rowset.PutVoid());
}

}  // namespace vtl
