#include "data/oledb/source_connection.h"

#include "framework/win32/bstr.h"
#include "framework/win32/com_object.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

template <class Element>
std::span<const Element> ArrayOf(const Element* elements, size_t count) {
    return {elements, elements ? count : 0};
}

template <class Interface>
class Sink : public ComObject<Interface> {
public:
    explicit Sink(std::shared_ptr<ProviderEvents*> target) : target_(std::move(target)) {}

protected:
    template <class Call>
    HRESULT Forward(Call call) {
        ProviderEvents* const events = *target_;
        return events ? Guard([&] { return call(*events); }) : S_OK;
    }

private:
    std::shared_ptr<ProviderEvents*> target_;
};

class RowPositionChangeSink final : public Sink<IRowPositionChange> {
public:
    using Sink::Sink;

    STDMETHODIMP OnRowPositionChange(DBREASON reason, DBEVENTPHASE phase, BOOL cantDeny) override {
        return Forward([&](ProviderEvents& events) { return events.OnRowPositionChange(reason, phase, cantDeny); });
    }
};

class RowsetChangeSink final : public Sink<IRowsetNotify> {
public:
    using Sink::Sink;

    STDMETHODIMP OnFieldChange(IRowset*, HROW row, DBORDINAL count, DBORDINAL columns[], DBREASON reason,
                               DBEVENTPHASE phase, BOOL cantDeny) override {
        return Forward([&](ProviderEvents& events) {
            return events.OnFieldChange(row, ArrayOf(columns, count), reason, phase, cantDeny);
        });
    }

    STDMETHODIMP OnRowChange(IRowset*, DBCOUNTITEM count, const HROW rows[], DBREASON reason, DBEVENTPHASE phase,
                             BOOL cantDeny) override {
        return Forward(
            [&](ProviderEvents& events) { return events.OnRowChange(ArrayOf(rows, count), reason, phase, cantDeny); });
    }

    STDMETHODIMP OnRowsetChange(IRowset*, DBREASON reason, DBEVENTPHASE phase, BOOL) override {
        return Forward([&](ProviderEvents& events) { return events.OnRowsetChange(reason, phase); });
    }
};

class MemberListener final : public Sink<DataSourceListener> {
public:
    using Sink::Sink;

    STDMETHODIMP dataMemberChanged(DataMember member) override {
        return Forward([&](ProviderEvents& events) {
            events.OnDataMemberChanged(member);
            return S_OK;
        });
    }
    STDMETHODIMP dataMemberAdded(DataMember) override { return S_OK; }
    STDMETHODIMP dataMemberRemoved(DataMember) override { return S_OK; }
};

}  // namespace

Advisory& Advisory::operator=(Advisory other) noexcept {
    std::swap(point_, other.point_);
    std::swap(cookie_, other.cookie_);
    return *this;
}

Advisory::~Advisory() {
    if (point_) point_->Unadvise(cookie_);
}

HRESULT Advisory::Advise(IUnknown& source, REFIID events, IUnknown& sink) {
    *this = {};
    InterfacePtr<IConnectionPointContainer> container;
    VTL_RETURN_IF_FAILED(QueryInto(source, container));
    InterfacePtr<IConnectionPoint> point;
    VTL_RETURN_IF_FAILED(container->FindConnectionPoint(events, point.Put()));
    if (!point) return E_FAIL;
    VTL_RETURN_IF_FAILED(point->Advise(&sink, &cookie_));
    point_ = std::move(point);
    return S_OK;
}

ProviderSinks::ProviderSinks(ProviderEvents& events)
    : target_(std::make_shared<ProviderEvents*>(&events)),
      rowPositionSink_(MakeCom<RowPositionChangeSink>(target_)),
      rowsetNotifySink_(MakeCom<RowsetChangeSink>(target_)),
      listener_(MakeCom<MemberListener>(target_)) {}

ProviderSinks::~ProviderSinks() {
    Detach();
    ListenTo(nullptr);
}

HRESULT ProviderSinks::ListenTo(DataSource* source) {
    if (source == listenedSource_.Get()) return S_OK;
    if (const auto former = std::move(listenedSource_)) former->removeDataSourceListener(listener_.Get());
    if (!source) return S_OK;
    VTL_RETURN_IF_FAILED(source->addDataSourceListener(listener_.Get()));
    listenedSource_.Assign(source);
    return S_OK;
}

HRESULT MemberConnection::Open(DataSource& source, const RcString& member, const ProviderSinks& sinks) {
    MemberConnection opened;
    VTL_RETURN_IF_FAILED(GetDataMember(source, member, IID_IRowPosition, opened.rowPosition.PutVoid()));
    VTL_RETURN_IF_FAILED(opened.rowPosition->GetRowset(IID_IRowsetLocate, opened.rowset.PutUnknown()));
    if (!opened.rowset) return E_FAIL;
    VTL_RETURN_IF_FAILED(
        opened.rowPositionAdvisory.Advise(*opened.rowPosition, IID_IRowPositionChange, sinks.RowPositionSink()));
    VTL_RETURN_IF_FAILED(opened.rowsetAdvisory.Advise(*opened.rowset, IID_IRowsetNotify, sinks.RowsetNotifySink()));
    *this = std::move(opened);
    return S_OK;
}

void MemberConnection::Unadvise() {
    rowPositionAdvisory = {};
    rowsetAdvisory = {};
}

HRESULT GetDataMember(DataSource& source, const RcString& member, REFIID iid, void** out) {
    const Bstr name = member.IsEmpty() ? Bstr() : Bstr(member.View());
    IUnknown* object = nullptr;
    VTL_RETURN_IF_FAILED(source.getDataMember(name.Get(), iid, &object));
    // Some sources hand out the member's object under whatever interface was asked for.
    const auto given = InterfacePtr<IUnknown>::Adopt(object);
    return given ? given->QueryInterface(iid, out) : E_FAIL;
}

std::vector<std::wstring> ReadMemberNames(DataSource& source) {
    std::vector<std::wstring> names;
    LONG count = 0;
    if (FAILED(source.getDataMemberCount(&count))) return names;
    for (LONG index = 0; index < count; ++index) {
        Bstr name;
        if (SUCCEEDED(source.getDataMemberName(index, name.Put())) && name.Get()) names.emplace_back(name.View());
    }
    return names;
}

}  // namespace vtl
