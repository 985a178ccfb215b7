/*
 * Answers a consumer's questions about a rowset's columns from a list in which the index is the
 * ordinal. DescribeColumns turns the list into two task memory blocks, the infos and the names
 * they point into, and MapColumns finds the ordinals for given DBIDs. Both rely on IdOf, so an
 * identifier handed out by the first is recognised by the second.
 */
#include "companions/rowset/column_description.h"

#include <algorithm>

#include "companions/rowset/item_results.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

constexpr BYTE NotNumeric = 0xFF;

DBID IdOf(const ColumnDescription& column, size_t ordinal) {
    // A column without an identifier of its own gets its ordinal as a property number, so the
    // column at index 3 is DBKIND_PROPID 3.
    return column.id.value_or(DBID{.eKind = DBKIND_PROPID, .uName = {.ulPropid = static_cast<ULONG>(ordinal)}});
}

bool Identifies(const DBID& id, const ColumnDescription& column, size_t ordinal) {
    // A name identifies a column whatever kind of DBID the column itself has. The comparison is
    // exact, including case.
    if (id.eKind == DBKIND_NAME) return id.uName.pwszName && column.name == id.uName.pwszName;
    const DBID own = IdOf(column, ordinal);
    if (id.eKind != own.eKind || id.uName.ulPropid != own.uName.ulPropid) return false;
    // Kind and number agree by now; a property number has no GUID to compare.
    return id.eKind == DBKIND_PROPID || GUID(id.uGuid.guid) == GUID(own.uGuid.guid);
}

}  // namespace

ColumnDescription ColumnDescription::Bookmark(DBTYPE type, DBLENGTH size) {
    const DBCOLUMNFLAGS fixed = size == UnlimitedColumnSize ? 0 : DBCOLUMNFLAGS_ISFIXEDLENGTH;
    return {.type = type, .size = size, .flags = DBCOLUMNFLAGS_ISBOOKMARK | fixed};
}

HRESULT DescribeColumns(std::span<const ColumnDescription> columns, DBORDINAL* count, DBCOLUMNINFO** infos,
                        OLECHAR** names) {
    // Whichever outputs were passed are cleared before the check, so a caller finds no stale
    // pointers after a failure.
    if (count) *count = 0;
    if (infos) *infos = nullptr;
    if (names) *names = nullptr;
    if (!count || !infos || !names) return E_INVALIDARG;

    size_t textSize = 0;
    // One extra character per column, unnamed ones included: "Id" and "Name" need 3 + 5 = 8.
    for (const ColumnDescription& column : columns) textSize += column.name.size() + 1;
    auto described = TaskMemory<DBCOLUMNINFO>::Allocate(columns.size());
    auto text = TaskMemory<OLECHAR>::Allocate(textSize);
    OLECHAR* name = text.Get();
    for (size_t ordinal = 0; ordinal < columns.size(); ++ordinal) {
        const ColumnDescription& column = columns[ordinal];
        described[ordinal] = {.pwszName = column.name.empty() ? nullptr : name,
                              .iOrdinal = ordinal,
                              .dwFlags = column.flags,
                              .ulColumnSize = column.size,
                              .wType = column.type,
                              .bPrecision = NotNumeric,
                              .bScale = NotNumeric,
                              .columnid = IdOf(column, ordinal)};
        // Moves on by the name's length and one more, in step with the sum above. The infos hold
        // pointers into this block, so the consumer must keep it while it uses them.
        name = std::ranges::copy(column.name, name).out + 1;
    }
    *count = columns.size();
    *infos = described.Detach();
    *names = text.Detach();
    return S_OK;
}

HRESULT MapColumns(std::span<const ColumnDescription> columns, DBORDINAL count, const DBID* ids, DBORDINAL* ordinals) {
    if (count > 0 && (!ids || !ordinals)) return E_INVALIDARG;
    ItemResults results;
    for (DBORDINAL index = 0; index < count; ++index) {
        // The search ends at the first match, so of two columns with one name the lower ordinal is
        // found.
        size_t ordinal = 0;
        while (ordinal < columns.size() && !Identifies(ids[index], columns[ordinal], ordinal)) ++ordinal;
        ordinals[index] = results.Count(ordinal < columns.size()) ? ordinal : DB_INVALIDCOLUMN;
    }
    return results.Overall();
}

}  // namespace vtl
