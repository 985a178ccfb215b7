#include "companions/rowset/rowset_base.h"

#include "companions/rowset/binding_transfer.h"
#include "companions/rowset/item_results.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

template <class Change>
HRESULT ChangeReferences(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* references, DBROWSTATUS* statuses,
                         Change change) {
    if (count > 0 && !rows) return E_INVALIDARG;
    ItemResults results;
    for (DBCOUNTITEM index = 0; index < count; ++index) {
        const std::optional<DBREFCOUNT> left = change(rows[index]);
        if (references) references[index] = left.value_or(0);
        results.CountRow(statuses, index, left ? DBROWSTATUS_S_OK : DBROWSTATUS_E_INVALID);
    }
    return results.Overall();
}

}  // namespace

STDMETHODIMP RowsetBase::AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* references,
                                    DBROWSTATUS* statuses) {
    return ChangeReferences(count, rows, references, statuses, [&](HROW row) { return handles_.AddRef(row); });
}

STDMETHODIMP RowsetBase::ReleaseRows(DBCOUNTITEM count, const HROW* rows, DBROWOPTIONS*, DBREFCOUNT* references,
                                     DBROWSTATUS* statuses) {
    return ChangeReferences(count, rows, references, statuses, [&](HROW row) { return handles_.Release(row); });
}

STDMETHODIMP RowsetBase::GetData(HROW row, HACCESSOR accessor, void* buffer) {
    const InterfacePtr<IRowset> alive(this);
    return Guard([&] {
        const auto bindings = accessors_.Find(accessor);
        const auto held = handles_.Find(row);
        if (!bindings) return DB_E_BADACCESSORHANDLE;
        if (!held) return DB_E_BADROWHANDLE;
        if (!buffer && !bindings->empty()) return E_INVALIDARG;
        if (source_->IsDeleted(*held)) return DB_E_DELETEDROW;
        ItemResults results;
        for (const DBBINDING& binding : *bindings) results.Count(IsTransferred(WriteColumn(*held, binding, buffer)));
        return results.Overall();
    });
}

DBSTATUS RowsetBase::WriteColumn(const SourceRow& row, const DBBINDING& binding, void* buffer) {
    Variant value;
    if (binding.iOrdinal > 0) {
        if (FAILED(source_->GetValue(row, binding.iOrdinal, value))) {
            return WriteStatus(binding, buffer, DBSTATUS_E_UNAVAILABLE);
        }
    } else if ((binding.wType & ~DBTYPE_BYREF) == DBTYPE_BYTES) {
        return WriteBytes(binding, buffer, row.bookmark.Bytes());
    } else {
        const VARTYPE scalar = NormalizeVarType(source_->Columns().front().type);
        row.bookmark.ToVariant(&value, scalar == VT_EMPTY ? ByteArrayType : scalar);
    }
    return WriteValue(binding, buffer, value);
}

HRESULT RowsetBase::ReadFields(HACCESSOR accessor, void* buffer, std::vector<FieldValue>& fields) const {
    const auto bindings = accessors_.Find(accessor);
    if (!bindings) return DB_E_BADACCESSORHANDLE;
    if (!buffer && !bindings->empty()) return E_INVALIDARG;
    for (const DBBINDING& binding : *bindings) {
        Variant value;
        const DBSTATUS status =
            binding.iOrdinal == 0 ? DBSTATUS{DBSTATUS_E_PERMISSIONDENIED} : ReadValue(binding, buffer, value);
        if (!IsTransferred(WriteStatus(binding, buffer, status))) return DB_E_ERRORSOCCURRED;
        fields.push_back({binding.iOrdinal, std::move(value)});
    }
    return S_OK;
}

STDMETHODIMP RowsetBase::CreateAccessor(DBACCESSORFLAGS flags, DBCOUNTITEM count, const DBBINDING* bindings, DBLENGTH,
                                        HACCESSOR* accessor, DBBINDSTATUS* statuses) {
    if (accessor) *accessor = DB_NULL_HACCESSOR;
    if (!accessor || (count > 0 && !bindings)) return E_INVALIDARG;
    if (count == 0 && !(Updatability() & DBPROPVAL_UP_INSERT)) return DB_E_NULLACCESSORNOTSUPPORTED;
    return Guard([&] {
        return accessors_.Create(flags, {bindings, count}, source_->Columns().size(), *accessor, statuses);
    });
}

STDMETHODIMP RowsetBase::AddRefAccessor(HACCESSOR accessor, DBREFCOUNT* references) {
    return accessors_.AddRef(accessor, references);
}

STDMETHODIMP RowsetBase::ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT* references) {
    return accessors_.Release(accessor, references);
}

STDMETHODIMP RowsetBase::GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count,
                                     DBBINDING** bindings) {
    return Guard([&] { return accessors_.GetBindings(accessor, flags, count, bindings); });
}

STDMETHODIMP RowsetBase::CanConvert(DBTYPE from, DBTYPE to, DBCONVERTFLAGS flags) {
    if (flags & DBCONVERTFLAGS_PARAMETER) return DB_E_BADCONVERTFLAG;
    return IsBindableType(from) && IsBindableType(to) ? S_OK : S_FALSE;
}

STDMETHODIMP RowsetBase::GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** infos, OLECHAR** names) {
    return Guard([&] { return DescribeColumns(source_->Columns(), count, infos, names); });
}

STDMETHODIMP RowsetBase::MapColumnIDs(DBORDINAL count, const DBID* ids, DBORDINAL* ordinals) {
    return Guard([&] { return MapColumns(source_->Columns(), count, ids, ordinals); });
}

NotifyPoint::Announcement RowsetBase::FieldChange(HROW row, std::span<const FieldValue> fields, DBREASON reason) {
    std::vector<DBORDINAL> ordinals;
    for (const FieldValue& field : fields) ordinals.push_back(field.ordinal);
    return [=, this](IUnknown& sink, DBEVENTPHASE phase, BOOL cantDeny) mutable {
        return static_cast<IRowsetNotify&>(sink).OnFieldChange(this, row, ordinals.size(), ordinals.data(), reason,
                                                               phase, cantDeny);
    };
}

NotifyPoint::Announcement RowsetBase::RowChange(std::vector<HROW> rows, DBREASON reason) {
    return [=, this](IUnknown& sink, DBEVENTPHASE phase, BOOL cantDeny) {
        return static_cast<IRowsetNotify&>(sink).OnRowChange(this, rows.size(), rows.data(), reason, phase, cantDeny);
    };
}

NotifyPoint::Announcement RowsetBase::RowsetChange(DBREASON reason) {
    return [=, this](IUnknown& sink, DBEVENTPHASE phase, BOOL cantDeny) {
        return static_cast<IRowsetNotify&>(sink).OnRowsetChange(this, reason, phase, cantDeny);
    };
}

}  // namespace vtl
