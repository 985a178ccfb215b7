// The methods that only count a call for `MemoryRowset::failing`, and otherwise leave the work to the base.

#include "framework/win32/guard.h"
#include "support/provider/memory_rowset.h"

namespace vtl::test {

// Every method here counts its call by name before anything else, so the call that is to fail
// returns before the base has done any work, here before a reference is added.
STDMETHODIMP MemoryRowset::AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* references,
                                      DBROWSTATUS* statuses) {
    if (CallFails("AddRefRows")) return E_FAIL;
    return RowsetBase::AddRefRows(count, rows, references, statuses);
}

STDMETHODIMP MemoryRowset::AddRefAccessor(HACCESSOR accessor, DBREFCOUNT* references) {
    if (CallFails("AddRefAccessor")) return E_FAIL;
    return RowsetBase::AddRefAccessor(accessor, references);
}

STDMETHODIMP MemoryRowset::GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count,
                                       DBBINDING** bindings) {
    if (CallFails("GetBindings")) {
        // A caller that cleans up after the failure finds no bindings to free, instead of whatever
        // its variables held before.
        if (count) *count = 0;
        if (bindings) *bindings = nullptr;
        return E_FAIL;
    }
    return RowsetBase::GetBindings(accessor, flags, count, bindings);
}

STDMETHODIMP MemoryRowset::CanConvert(DBTYPE from, DBTYPE to, DBCONVERTFLAGS flags) {
    return CallFails("CanConvert") ? E_FAIL : RowsetBase::CanConvert(from, to, flags);
}

STDMETHODIMP MemoryRowset::MapColumnIDs(DBORDINAL count, const DBID* ids, DBORDINAL* ordinals) {
    return CallFails("MapColumnIDs") ? E_FAIL : RowsetBase::MapColumnIDs(count, ids, ordinals);
}

STDMETHODIMP MemoryRowset::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (CallFails("FindConnectionPoint")) {
        if (point) *point = nullptr;
        return E_FAIL;
    }
    // The point is wrapped in place, so that a later Advise on it counts towards the same
    // `failing` as the calls of the rowset itself. A lookup that the base fails comes back
    // unwrapped.
    return CountingConnectionPoint::Wrap(RowsetBase::FindConnectionPoint(iid, point), point, "rowset", failing);
}

STDMETHODIMP MemoryRowset::GetNextRows(HCHAPTER chapter, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                                       HROW** rows) {
    if (CallFails("GetNextRows")) {
        if (obtained) *obtained = 0;
        return E_FAIL;
    }
    // Only a negative count reads backwards: a count of -5 is refused, while a negative offset
    // with a count of 5 still reaches the base. The refusal comes after the counting, so a refused
    // call has used up a number too.
    if (faults.cannotFetchBackwards && count < 0) return DB_E_CANTFETCHBACKWARDS;
    ApplyHandleFaults();
    return RowsetBase::GetNextRows(chapter, offset, count, obtained, rows);
}

STDMETHODIMP MemoryRowset::RestartPosition(HCHAPTER chapter) {
    return CallFails("RestartPosition") ? E_FAIL : RowsetBase::RestartPosition(chapter);
}

STDMETHODIMP MemoryRowset::GetRowsAtRatio(HWATCHREGION region, HCHAPTER chapter, DBCOUNTITEM numerator,
                                          DBCOUNTITEM denominator, DBROWCOUNT count, DBCOUNTITEM* obtained,
                                          HROW** rows) {
    if (CallFails("GetRowsAtRatio")) {
        if (obtained) *obtained = 0;
        return E_FAIL;
    }
    // The direction is again in the sign of the count; the ratio itself has no part in the
    // refusal.
    if (faults.cannotFetchBackwards && count < 0) return DB_E_CANTFETCHBACKWARDS;
    ApplyHandleFaults();
    return RowsetBase::GetRowsAtRatio(region, chapter, numerator, denominator, count, obtained, rows);
}

STDMETHODIMP MemoryRowset::GetRowsByBookmark(HCHAPTER chapter, DBCOUNTITEM count, const DBBKMARK* lengths,
                                             const BYTE** bookmarks, HROW* rows, DBROWSTATUS* statuses) {
    if (CallFails("GetRowsByBookmark")) {
        // The results are per row, so a failure of the whole call fills every slot: no handle, and
        // a failed status. A consumer that walks the arrays afterwards then finds no leftover
        // handle to release. Either array may be null.
        for (DBCOUNTITEM index = 0; index < count; ++index) {
            if (rows) rows[index] = DB_NULL_HROW;
            if (statuses) statuses[index] = DBROWSTATUS_E_FAIL;
        }
        return E_FAIL;
    }
    return RowsetBase::GetRowsByBookmark(chapter, count, lengths, bookmarks, rows, statuses);
}

STDMETHODIMP MemoryRowset::GetApproximatePosition(HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark,
                                                  DBCOUNTITEM* position, DBCOUNTITEM* count) {
    if (CallFails("GetApproximatePosition")) return E_FAIL;
    const HRESULT result = RowsetBase::GetApproximatePosition(chapter, length, bookmark, position, count);
    // Puts the position beyond the end while the count stays true: position 3 of 10 becomes 3 + 2
    // * 10 = 23. It needs both outputs, as the one is worked out from the other, and with a count
    // of 0 the position does not move.
    if (SUCCEEDED(result) && faults.positionPastCount && position && count) *position += 2 * *count;
    return result;
}

STDMETHODIMP MemoryRowset::Compare(HCHAPTER chapter, DBBKMARK firstLength, const BYTE* first, DBBKMARK secondLength,
                                   const BYTE* second, DBCOMPARE* comparison) {
    if (CallFails("Compare")) return E_FAIL;
    return RowsetBase::Compare(chapter, firstLength, first, secondLength, second, comparison);
}

STDMETHODIMP MemoryRowset::Hash(HCHAPTER chapter, DBBKMARK count, const DBBKMARK* lengths, const BYTE** bookmarks,
                                DBHASHVALUE* hashes, DBROWSTATUS* statuses) {
    if (CallFails("Hash")) return E_FAIL;
    return RowsetBase::Hash(chapter, count, lengths, bookmarks, hashes, statuses);
}

STDMETHODIMP MemoryRowset::GetProperties(ULONG setCount, const DBPROPIDSET* wanted, ULONG* count, DBPROPSET** sets) {
    if (CallFails("GetProperties")) {
        if (count) *count = 0;
        if (sets) *sets = nullptr;
        return E_FAIL;
    }
    const HRESULT result = RowsetBase::GetProperties(setCount, wanted, count, sets);
    // The loops below read the sets that the base has allocated, so a failure must leave before
    // them.
    VTL_RETURN_IF_FAILED(result);
    for (const DBPROPSET& set : std::span(*sets, *count)) {
        // The properties are edited by reference in the array that goes to the caller; a copy
        // would lose the change.
        for (DBPROP& property : std::span(set.rgProperties, set.cProperties)) {
            const bool lacking = (property.dwPropertyID == DBPROP_LITERALIDENTITY && faults.noLiteralIdentity) ||
                                 (property.dwPropertyID == DBPROP_CANFETCHBACKWARDS && faults.cannotFetchBackwards);
            // Only a property that the base answered has a value to replace; one with another
            // status keeps it, and its value stays untouched. A fault can thus turn a capability
            // off, but never on.
            if (lacking && property.dwStatus == DBPROPSTATUS_OK) property.vValue.boolVal = VARIANT_FALSE;
        }
    }
    return result;
}

STDMETHODIMP MemoryRowset::GetSpecification(REFIID iid, IUnknown** creator) {
    if (CallFails("GetSpecification")) {
        if (creator) *creator = nullptr;
        return E_FAIL;
    }
    return RowsetBase::GetSpecification(iid, creator);
}

}  // namespace vtl::test
