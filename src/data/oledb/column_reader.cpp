#include "data/oledb/column_reader.h"

#include <algorithm>
#include <span>

#include "data/oledb/column_metadata.h"
#include "data/oledb/source_connection.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"
#include "framework/win32/variant.h"

namespace vtl {
namespace {

/// A chapter may refer to its own rowset, so the hierarchy needs an end.
constexpr int MaxHierarchyLevels = 16;

/// A declared size beyond this is no more than a limit, and the bookmark is fetched by reference.
constexpr DBLENGTH MaxInlineBookmarkSize = 1024;

constexpr DBCOLUMNFLAGS InternalColumnFlags =
    DBCOLUMNFLAGS{DBCOLUMNFLAGS_ISBOOKMARK | DBCOLUMNFLAGS_ISROWID | DBCOLUMNFLAGS_ISROWVER} | DBCOLUMNFLAGS_ISCHAPTER;

/// What IColumnsInfo says, in the memory that it handed out.
class ProviderColumns {
public:
    HRESULT Read(IColumnsInfo& source) {
        DBORDINAL count = 0;
        VTL_RETURN_IF_FAILED(source.GetColumnInfo(&count, columns_.Put(), names_.Put()));
        count_ = columns_ ? count : 0;
        for (const DBCOLUMNINFO& column : All()) InterfacePtr<ITypeInfo>::Adopt(column.pTypeInfo).Clear();
        return S_OK;
    }

    std::span<const DBCOLUMNINFO> All() const { return {columns_.Get(), count_}; }

    std::optional<BookmarkColumn> Bookmark() const {
        if (count_ == 0) return std::nullopt;
        const DBCOLUMNINFO& first = columns_[0];
        if (first.iOrdinal != 0 || !(first.dwFlags & DBCOLUMNFLAGS_ISBOOKMARK)) return std::nullopt;
        const bool fits = first.ulColumnSize > 0 && first.ulColumnSize <= MaxInlineBookmarkSize;
        return BookmarkColumn{first.wType, fits ? static_cast<int>(first.ulColumnSize) : VariableBookmarkSize};
    }

private:
    TaskMemory<DBCOLUMNINFO> columns_;
    TaskMemory<OLECHAR> names_;
    size_t count_ = 0;
};

VARTYPE ExposedType(DBTYPE type) {
    switch (type) {
        case DBTYPE_I1:
        case DBTYPE_UI1: return VT_I1;
        case DBTYPE_I2:
        case DBTYPE_UI2: return VT_I2;
        case DBTYPE_I4:
        case DBTYPE_UI4: return VT_I4;
        case DBTYPE_R4: return VT_R4;
        case DBTYPE_R8:
        case DBTYPE_DECIMAL:
        case DBTYPE_I8:
        case DBTYPE_UI8:
        case DBTYPE_NUMERIC:
        case DBTYPE_VARNUMERIC: return VT_R8;
        case DBTYPE_CY: return VT_CY;
        case DBTYPE_DATE:
        case DBTYPE_FILETIME:
        case DBTYPE_DBDATE:
        case DBTYPE_DBTIME:
        case DBTYPE_DBTIMESTAMP: return VT_DATE;
        case DBTYPE_BSTR:
        case DBTYPE_BYTES:
        case DBTYPE_STR:
        case DBTYPE_WSTR: return VT_BSTR;
        case DBTYPE_BOOL: return VT_BOOL;
        default: return VT_VARIANT;
    }
}

bool IsOffered(const DBCOLUMNINFO& column, bool skipObjects) {
    const DBTYPE type = column.wType;
    const bool isObject =
        type == DBTYPE_IDISPATCH || type == DBTYPE_IUNKNOWN || type == DBTYPE_BYTES || type == DBTYPE_UDT;
    return !(column.dwFlags & InternalColumnFlags) && !(type & (DBTYPE_VECTOR | DBTYPE_ARRAY)) &&
           !(skipObjects && isObject);
}

ColumnInfo MakeField(const DBCOLUMNINFO& column, const ColumnMetadata& metadata, int level) {
    const bool hasLength = column.wType == DBTYPE_BYTES || column.wType == DBTYPE_STR || column.wType == DBTYPE_WSTR;
    const auto length =
        static_cast<int>(std::min(DBLENGTH{column.ulColumnSize}, DBLENGTH{ColumnInfo::UnlimitedLength}));
    const bool nullable = column.dwFlags & DBCOLUMNFLAGS_ISNULLABLE;
    return {.ordinal = column.iOrdinal,
            .name = RcString::FromWide(column.pwszName),
            .type = ExposedType(column.wType),
            .providerType = column.wType,
            .maxLength = hasLength ? length : ColumnInfo::UnlimitedLength,
            .updatable = (column.dwFlags & (DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_WRITEUNKNOWN)) != 0,
            .nullable = nullable,
            .notNullable = !nullable,
            .autoIncrement = metadata.autoIncrement,
            .defaultValue = metadata.defaultValue,
            .baseColumnName = metadata.baseColumnName,
            .baseTableName = metadata.baseTableName,
            .level = level};
}

HRESULT Describe(const ColumnOrigin& origin, ProviderColumns& columns) {
    auto info = Query<IColumnsInfo>(origin.rowset);
    if (!info) {
        if (!origin.source) return E_FAIL;
        VTL_RETURN_IF_FAILED(GetDataMember(*origin.source, origin.member, IID_IColumnsInfo, info.PutVoid()));
    }
    return columns.Read(*info);
}

/// Appends the fields of one level, and names its chapter column if one is to be followed.
HRESULT ReadLevel(ColumnList& list, const ColumnOrigin& origin, const ColumnOptions& options, int level,
                  std::optional<DBORDINAL>& chapter) {
    ProviderColumns described;
    VTL_RETURN_IF_FAILED(Describe(origin, described));
    const std::optional<BookmarkColumn> bookmark = described.Bookmark();
    list.hasBookmark = bookmark.has_value();
    if (!bookmark) return E_FAIL;
    if (level == 0) list.bookmarkSize = bookmark->size;

    const auto columns = described.All();
    const bool repeatsTop = options.readOnlySource && level > 0;
    const auto metadata = ReadColumnMetadata(repeatsTop ? nullptr : origin.rowset, columns.size());
    for (size_t index = 1; index < columns.size(); ++index) {
        const DBCOLUMNINFO& column = columns[index];
        if (column.iOrdinal != index) return E_FAIL;
        if (options.withChapters && (column.dwFlags & DBCOLUMNFLAGS_ISCHAPTER)) {
            if (level + 1 < MaxHierarchyLevels) chapter = index;
        } else if (!repeatsTop && IsOffered(column, options.skipObjects)) {
            list.Add(MakeField(column, metadata[index], level));
        }
    }
    return S_OK;
}

/// Without a rowset, a source lists the member of a child level right after that of its parent.
HRESULT ReadFollowingMember(ColumnList& list, const ColumnOrigin& parent, const ColumnOptions& options, int level) {
    LONG count = 0;
    if (parent.member.IsEmpty() || FAILED(parent.source->getDataMemberCount(&count))) return S_OK;
    for (LONG index = 0; index < count; ++index) {
        Bstr name;
        if (FAILED(parent.source->getDataMemberName(index, name.Put())) || parent.member != name.Ansi()) continue;
        VTL_RETURN_IF_FAILED(parent.source->getDataMemberName(index + 1, name.Put()));
        return ReadColumns(list, {nullptr, parent.source, name.Ansi()}, options, level);
    }
    return S_OK;
}

}  // namespace

HRESULT ReadColumns(ColumnList& list, const ColumnOrigin& origin, const ColumnOptions& options, int level) {
    if (options.readOnlySource) list.AssignLevelFrom(level);
    std::optional<DBORDINAL> chapter;
    VTL_RETURN_IF_FAILED(ReadLevel(list, origin, options, level, chapter));
    if (!chapter) return S_OK;
    list.chapters.resize(level + 1);
    list.chapters[level] = *chapter;

    if (!origin.rowset) return ReadFollowingMember(list, origin, options, level + 1);
    InterfacePtr<IRowsetInfo> info;
    VTL_RETURN_IF_FAILED(QueryInto(*origin.rowset, info));
    InterfacePtr<IRowsetLocate> child;
    VTL_RETURN_IF_FAILED(info->GetReferencedRowset(*chapter, IID_IRowsetLocate, child.PutUnknown()));
    return child ? ReadColumns(list, {child.Get(), origin.source, origin.member}, options, level + 1) : E_FAIL;
}

std::optional<BookmarkColumn> ReadBookmarkColumn(const ColumnOrigin& origin) {
    ProviderColumns columns;
    return SUCCEEDED(Describe(origin, columns)) ? columns.Bookmark() : std::nullopt;
}

namespace {

/// Nothing when the rowset does not report the property.
std::optional<Variant> ReadRowsetProperty(IUnknown* rowset, DBPROPID id) {
    const auto info = Query<IRowsetInfo>(rowset);
    if (!info) return std::nullopt;
    const DBPROPIDSET wanted{&id, 1, DBPROPSET_ROWSET};
    ULONG setCount = 0;
    TaskMemory<DBPROPSET> sets;
    // The arrays are handed out also when the property is not supported.
    const HRESULT result = info->GetProperties(1, &wanted, &setCount, sets.Put());
    if (!sets || setCount == 0) return std::nullopt;
    const TaskMemory<DBPROP> properties(sets[0].rgProperties);
    if (!properties || sets[0].cProperties == 0) return std::nullopt;

    VARIANT given = properties[0].vValue;
    Variant value = Variant::Adopt(given);
    if (FAILED(result) || properties[0].dwStatus != DBPROPSTATUS_OK) return std::nullopt;
    return value;
}

}  // namespace

UpdateRights ReadUpdateRights(IUnknown* rowset) {
    const std::optional<Variant> value = ReadRowsetProperty(rowset, DBPROP_UPDATABILITY);
    if (!value || value->vt != VT_I4) return {};
    const auto allows = [&](LONG right) { return (value->lVal & right) != 0; };
    return {allows(DBPROPVAL_UP_CHANGE), allows(DBPROPVAL_UP_DELETE), allows(DBPROPVAL_UP_INSERT)};
}

bool ReadLiteralIdentity(IUnknown* rowset) {
    const std::optional<Variant> value = ReadRowsetProperty(rowset, DBPROP_LITERALIDENTITY);
    return !value || value->vt != VT_BOOL || value->boolVal != VARIANT_FALSE;
}

}  // namespace vtl
