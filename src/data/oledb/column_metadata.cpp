/*
 * Fills one ColumnMetadata per column from the provider's columns rowset, in which a row describes
 * a column. The attributes on offer are bound first, then the rows are read through one accessor
 * and decoded. Whatever the provider cannot supply keeps its default, and the result has
 * columnCount entries even when nothing could be read.
 */
#include "data/oledb/column_metadata.h"

#include <array>

#include "data/oledb/row_layout.h"

namespace vtl {
namespace {

// The order must match `ids` in ReadColumnMetadata, since these values index the ids, ordinals and
// slots alike. AttributeCount stays last, as it sizes the arrays.
enum Attribute { AutoIncrement, DefaultValue, BaseColumnName, BaseTableName, AttributeCount };

using AttributeIds = std::array<DBID, AttributeCount>;
/// Where each attribute that the provider offers lies in a row.
using AttributeSlots = std::array<std::optional<size_t>, AttributeCount>;

AttributeSlots BindAttributes(IRowset& metadata, const AttributeIds& ids, RowLayout& layout) {
    AttributeSlots slots;
    std::array<DBORDINAL, AttributeCount> ordinals{};
    const auto columns = Query<IColumnsInfo>(&metadata);
    if (!columns || FAILED(columns->MapColumnIDs(ids.size(), ids.data(), ordinals.data()))) return slots;
    for (size_t attribute = 0; attribute < slots.size(); ++attribute) {
        // MapColumnIDs can succeed with some ids unknown; their slots stay empty, and Decode
        // passes over them.
        if (ordinals[attribute] == DB_INVALIDCOLUMN) continue;
        slots[attribute] = layout.AddValue(ordinals[attribute], attribute == AutoIncrement ? DBTYPE_BOOL : DBTYPE_BSTR);
    }
    return slots;
}

ColumnMetadata Decode(RowImage& row, const AttributeSlots& slots) {
    const auto isGiven = [&](Attribute attribute) {
        return slots[attribute] && row.Status(*slots[attribute]) == DBSTATUS_S_OK;
    };
    // Call only after isGiven, since it dereferences the slot.
    const auto text = [&](Attribute attribute) { return RcString::FromWide(row.TakeValue(*slots[attribute]).bstrVal); };

    ColumnMetadata metadata;
    metadata.autoIncrement = isGiven(AutoIncrement) && row.Bool(*slots[AutoIncrement]);
    if (isGiven(DefaultValue)) metadata.defaultValue = text(DefaultValue);
    if (isGiven(BaseColumnName)) metadata.baseColumnName = text(BaseColumnName);
    if (isGiven(BaseTableName)) metadata.baseTableName = text(BaseTableName);
    return metadata;
}

}  // namespace

std::vector<ColumnMetadata> ReadColumnMetadata(IUnknown* rowset, size_t columnCount) {
    std::vector<ColumnMetadata> columns(columnCount);
    const AttributeIds ids{DBCOLUMN_ISAUTOINCREMENT, DBCOLUMN_DEFAULTVALUE, DBCOLUMN_BASECOLUMNNAME,
                           DBCOLUMN_BASETABLENAME};
    const auto source = Query<IColumnsRowset>(rowset);
    InterfacePtr<IRowset> metadata;
    if (!source ||
        FAILED(source->GetColumnsRowset(nullptr, ids.size(), ids.data(), IID_IRowset, 0, nullptr,
                                        metadata.PutUnknown())) ||
        !metadata) {
        return columns;
    }

    metadata->RestartPosition(DB_NULL_HCHAPTER);
    const RowBatch batch = TakeRows(metadata.Get(), columnCount, [&](DBCOUNTITEM* obtained, HROW** handles) {
        return metadata->GetNextRows(DB_NULL_HCHAPTER, 0, columnCount, obtained, handles);
    });
    // Providers differ on whether the bookmark column has a row.
    const size_t firstDescribed = columnCount - batch.rows.size();
    // With 5 columns, 5 rows give 0, while 4 rows give 1: column 0 keeps its defaults and row 0
    // describes column 1. A larger gap would leave open which column a row belongs to. The
    // subtraction cannot wrap, as TakeRows keeps at most columnCount rows.
    if (firstDescribed > 1) return columns;

    RowLayout layout;
    const AttributeSlots slots = BindAttributes(*metadata, ids, layout);
    RowAccessor accessor;
    // The slots are plain numbers, so they outlast the layout's move into the accessor.
    if (layout.Bindings().empty() || FAILED(accessor.Create(*metadata, std::move(layout)))) return columns;
    RowImage row(accessor);
    for (size_t index = 0; index < batch.rows.size(); ++index) {
        // A row that cannot be read costs only its own column's metadata.
        if (SUCCEEDED(row.Read(*metadata, batch.rows[index].Get())))
            columns[firstDescribed + index] = Decode(row, slots);
    }
    return columns;
}

}  // namespace vtl
