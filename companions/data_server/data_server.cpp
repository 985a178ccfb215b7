#include "companions/data_server/cursor_rowset.h"
#include "companions/rowset/row_position.h"
#include "companions/server/served_class.h"
#include "data/unbound/companion_interfaces.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

std::shared_ptr<CursorRows> MakeRows(UnboundKind kind, UnboundCursorInterface& cursor) {
    switch (kind) {
        case UnboundKind::Plain:
        case UnboundKind::Extended:
        case UnboundKind::Application: return MakeEventRows(cursor);
        case UnboundKind::Storage: return MakeStorageRows(cursor);
        case UnboundKind::Rowset: return MakeUpstreamRows(cursor);
    }
    return nullptr;
}

/// The data source over one unbound cursor. It has a single member, whatever name is asked for, whose rowset and
/// current row all consumers share. The member never changes for another, so listeners have nothing to hear.
class DataServer final : public ComObject<CompanionServer, DataSource, CompanionBookmarks, CompanionPrivate> {
public:
    STDMETHODIMP Attach(UnboundKind kind, UnboundCursorInterface* cursor) override {
        return Guard([&] {
            rows_ = cursor ? MakeRows(kind, *cursor) : nullptr;
            if (!rows_) return E_INVALIDARG;
            rowset_ = MakeCom<CursorRowset>(rows_);
            position_ = MakeCom<RowPosition>(rowset_.Get());
            return S_OK;
        });
    }

    STDMETHODIMP getDataMember(DataMember, REFIID iid, IUnknown** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!rows_) return E_UNEXPECTED;
        const InterfacePtr<DataSource> alive(this);
        return Guard([&] {
            auto member = iid == __uuidof(IRowPosition) ? position_.As<IUnknown>(iid) : rowset_.As<IUnknown>(iid);
            if (!member) return S_OK;
            // A control asks again whenever its rows or columns have changed.
            VTL_RETURN_IF_FAILED(rows_->ReadColumns());
            if (rowset_->IsGone(position_->Row())) position_->Forget();
            return member.CopyTo(out);
        });
    }

    STDMETHODIMP getDataMemberName(long, DataMember*) override { return E_INVALIDARG; }
    STDMETHODIMP getDataMemberCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP addDataSourceListener(DataSourceListener*) override { return S_OK; }
    STDMETHODIMP removeDataSourceListener(DataSourceListener*) override { return S_OK; }

    STDMETHODIMP ToApplication(VARIANT* from, VARIANT* to) override {
        return Translate(&CursorRows::ToApplication, from, to);
    }
    STDMETHODIMP FromApplication(VARIANT* from, VARIANT* to) override {
        return Translate(&CursorRows::FromApplication, from, to);
    }

    STDMETHODIMP OnRebind(LONG) override { return S_OK; }

private:
    HRESULT Translate(void (CursorRows::*translation)(Variant&) const, const VARIANT* from, VARIANT* to) const {
        if (!from || !to) return E_POINTER;
        if (!rows_) return E_UNEXPECTED;
        return Guard([&] {
            Variant bookmark;
            VTL_RETURN_IF_FAILED(VariantCopyInd(&bookmark, const_cast<VARIANT*>(from)));
            ((*rows_).*translation)(bookmark);
            return CopyVariant(*to, bookmark);
        });
    }

    LiveObject live_;
    std::shared_ptr<CursorRows> rows_;
    InterfacePtr<CursorRowset> rowset_;
    InterfacePtr<RowPosition> position_;
};

}  // namespace

const ServedClass servedClass{
    .clsid = CompanionClassId, .description = "Vantle List Data Server", .progId = nullptr, .create = [] {
        return MakeCom<DataServer>().As<IUnknown>();
    }};

}  // namespace vtl
