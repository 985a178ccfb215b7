#pragma once

#include "data/cursor/column_list.h"

namespace vtl {

/// What a rowset's IColumnsRowset tells about a column beyond its name and type.
struct ColumnMetadata {
    bool autoIncrement = false;
    std::optional<RcString> defaultValue;
    RcString baseColumnName;
    RcString baseTableName;
};

/// One entry for each of the rowset's columns, the bookmark included; the entries are blank where it tells nothing.
std::vector<ColumnMetadata> ReadColumnMetadata(IUnknown* rowset, size_t columnCount);

}  // namespace vtl
