/*
 * Keeps the column bindings that a consumer registers and hands out counted handles for them.
 * Create checks and copies the bindings, AddRef and Release count the uses of a handle, and the
 * entry goes with the last one. GetBindings gives the consumer a copy of its own, while Find
 * shares the kept bindings with the code that uses them.
 */
#include "companions/rowset/accessor_table.h"

#include <algorithm>

#include "companions/rowset/binding_transfer.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

constexpr DBPART AllParts = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS;

// Reports the first fault it finds, the ordinal before the rest. With a `columnCount` of 4,
// ordinals 0 to 3 pass.
DBBINDSTATUS Judge(const DBBINDING& binding, size_t columnCount) {
    if (binding.iOrdinal >= columnCount) return DBBINDSTATUS_BADORDINAL;
    // At least one of value, length and status must be asked for and nothing besides, and the
    // memory must belong to the client.
    if (!(binding.dwPart & AllParts) || (binding.dwPart & ~AllParts) || binding.dwMemOwner != DBMEMOWNER_CLIENTOWNED) {
        return DBBINDSTATUS_BADBINDINFO;
    }
    return IsBindableType(binding.wType) ? DBBINDSTATUS_OK : DBBINDSTATUS_UNSUPPORTEDCONVERSION;
}

}  // namespace

HRESULT AccessorTable::Create(DBACCESSORFLAGS flags, std::span<const DBBINDING> bindings, size_t columnCount,
                              HACCESSOR& accessor, DBBINDSTATUS* statuses) {
    if (flags & DBACCESSOR_PASSBYREF) return DB_E_BYREFACCESSORNOTSUPPORTED;
    // An accessor must be for row data, and one that is also for parameters is refused.
    if (!(flags & DBACCESSOR_ROWDATA) || (flags & DBACCESSOR_PARAMETERDATA)) return DB_E_BADACCESSORFLAGS;
    HRESULT result = S_OK;
    for (size_t index = 0; index < bindings.size(); ++index) {
        const DBBINDSTATUS status = Judge(bindings[index], columnCount);
        if (statuses) statuses[index] = status;
        // The loop goes on after a bad binding, so that `statuses` is filled in for each of them.
        if (status != DBBINDSTATUS_OK) result = DB_E_ERRORSOCCURRED;
    }
    // One bad binding is enough to refuse the whole accessor; no entry is made and `accessor` is
    // not written.
    VTL_RETURN_IF_FAILED(result);

    const auto kept = std::make_shared<Bindings>(bindings.begin(), bindings.end());
    // These point into the consumer's memory, and no supported type uses them.
    for (DBBINDING& binding : *kept) {
        binding.pTypeInfo = nullptr;
        binding.pObject = nullptr;
        binding.pBindExt = nullptr;
    }
    // Each handle is a new number, not that of a released entry, so an old handle is not mistaken
    // for a later accessor. The consumer starts with one reference.
    entries_.emplace(++last_, Entry{flags, kept, 1});
    accessor = last_;
    return S_OK;
}

HRESULT AccessorTable::AddRef(HACCESSOR accessor, DBREFCOUNT* references) {
    const auto entry = entries_.find(accessor);
    if (entry == entries_.end()) return DB_E_BADACCESSORHANDLE;
    ++entry->second.references;
    if (references) *references = entry->second.references;
    return S_OK;
}

HRESULT AccessorTable::Release(HACCESSOR accessor, DBREFCOUNT* references) {
    const auto entry = entries_.find(accessor);
    if (entry == entries_.end()) return DB_E_BADACCESSORHANDLE;
    // Copied out before the entry may be erased, since the iterator is no longer valid after that.
    const DBREFCOUNT left = --entry->second.references;
    if (left == 0) entries_.erase(entry);
    if (references) *references = left;
    return S_OK;
}

HRESULT AccessorTable::GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count,
                                   DBBINDING** bindings) const {
    // All three results are required. They are then cleared before the lookup, so an unknown
    // handle leaves no flags, a count of 0 and a null pointer.
    if (!flags || !count || !bindings) return E_INVALIDARG;
    *flags = DBACCESSOR_INVALID;
    *count = 0;
    *bindings = nullptr;
    const auto entry = entries_.find(accessor);
    if (entry == entries_.end()) return DB_E_BADACCESSORHANDLE;
    const Bindings& kept = *entry->second.bindings;
    // The array is task memory, which the caller has to free. For an accessor without bindings the
    // pointer stays null, and the copy below has nothing to write.
    if (!kept.empty()) *bindings = TaskMemory<DBBINDING>::Allocate(kept.size()).Detach();
    std::ranges::copy(kept, *bindings);
    *flags = entry->second.flags;
    *count = kept.size();
    return S_OK;
}

// Null for an unknown handle. The shared pointer keeps the bindings alive for its holder even if
// the accessor is released meanwhile.
std::shared_ptr<const AccessorTable::Bindings> AccessorTable::Find(HACCESSOR accessor) const {
    const auto entry = entries_.find(accessor);
    return entry == entries_.end() ? nullptr : entry->second.bindings;
}

}  // namespace vtl
