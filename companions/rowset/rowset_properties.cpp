#include <algorithm>
#include <array>

#include "companions/rowset/item_results.h"
#include "companions/rowset/rowset_base.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// All but DBPROP_UPDATABILITY are true.
constexpr std::array<DBPROPID, 6> KnownProperties{DBPROP_UPDATABILITY,      DBPROP_BOOKMARKS,
                                                  DBPROP_CANHOLDROWS,       DBPROP_CANSCROLLBACKWARDS,
                                                  DBPROP_CANFETCHBACKWARDS, DBPROP_LITERALIDENTITY};

/// An empty list asks for all the properties of the set.
DBPROPSET ReadSet(GUID set, std::span<const DBPROPID> ids, LONG updatability, ItemResults& results) {
    const bool isRowsetSet = set == DBPROPSET_ROWSET;
    if (ids.empty() && !results.Count(isRowsetSet)) return {nullptr, 0, set};
    if (ids.empty()) ids = KnownProperties;
    auto properties = TaskMemory<DBPROP>::Allocate(ids.size());
    for (size_t index = 0; index < ids.size(); ++index) {
        DBPROP& property = properties[index];
        const bool known = results.Count(isRowsetSet && std::ranges::count(KnownProperties, ids[index]) > 0);
        property.dwPropertyID = ids[index];
        property.dwStatus = known ? DBPROPSTATUS_OK : DBPROPSTATUS_NOTSUPPORTED;
        if (known)
            property.vValue = (ids[index] == DBPROP_UPDATABILITY ? Variant(updatability) : Variant(true)).Detach();
    }
    return {properties.Detach(), static_cast<ULONG>(ids.size()), set};
}

}  // namespace

STDMETHODIMP RowsetBase::GetProperties(ULONG setCount, const DBPROPIDSET* wanted, ULONG* count, DBPROPSET** sets) {
    if (count) *count = 0;
    if (sets) *sets = nullptr;
    if (!count || !sets || (setCount > 0 && !wanted)) return E_INVALIDARG;
    const DBPROPIDSET everything{nullptr, 0, DBPROPSET_ROWSET};
    const auto asked = setCount > 0 ? std::span(wanted, setCount) : std::span(&everything, 1);
    if (std::ranges::any_of(asked, [](const DBPROPIDSET& set) { return set.cPropertyIDs > 0 && !set.rgPropertyIDs; })) {
        return E_INVALIDARG;
    }
    return Guard([&] {
        auto answered = TaskMemory<DBPROPSET>::Allocate(asked.size());
        ItemResults results;
        std::ranges::transform(asked, answered.Get(), [&](const DBPROPIDSET& set) {
            return ReadSet(set.guidPropertySet, {set.rgPropertyIDs, set.cPropertyIDs}, Updatability(), results);
        });
        *count = static_cast<ULONG>(asked.size());
        *sets = answered.Detach();
        return results.Overall();
    });
}

STDMETHODIMP RowsetBase::GetReferencedRowset(DBORDINAL ordinal, REFIID iid, IUnknown** rowset) {
    if (!rowset) return E_INVALIDARG;
    *rowset = nullptr;
    if (ordinal == 0) return QueryInterface(iid, reinterpret_cast<void**>(rowset));
    return ordinal < source_->Columns().size() ? DB_E_NOTAREFERENCECOLUMN : DB_E_BADORDINAL;
}

STDMETHODIMP RowsetBase::GetSpecification(REFIID, IUnknown** creator) {
    if (!creator) return E_INVALIDARG;
    *creator = nullptr;
    return S_FALSE;
}

}  // namespace vtl
