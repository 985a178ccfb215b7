#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/win32/ole_db.h"

namespace vtl {

/// The size of a column, or a bookmark, that has no maximum.
inline constexpr DBLENGTH UnlimitedColumnSize = ~DBLENGTH{0};

/// One column of a rowset. In a list of them the index is the ordinal, so the bookmark column comes first.
struct ColumnDescription {
    static ColumnDescription Bookmark(DBTYPE type, DBLENGTH size);

    std::wstring name;
    DBTYPE type = DBTYPE_BSTR;
    DBLENGTH size = UnlimitedColumnSize;
    DBCOLUMNFLAGS flags = DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_MAYBENULL;
    /// A well-known identifier, of the GUID-and-number kind. Without one the column is identified by its ordinal.
    std::optional<DBID> id{};
};

/// The two methods of IColumnsInfo.
HRESULT DescribeColumns(std::span<const ColumnDescription> columns, DBORDINAL* count, DBCOLUMNINFO** infos,
                        OLECHAR** names);
HRESULT MapColumns(std::span<const ColumnDescription> columns, DBORDINAL count, const DBID* ids, DBORDINAL* ordinals);

}  // namespace vtl
