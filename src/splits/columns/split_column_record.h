#pragma once

#include "grid/style/built_in_styles.h"
#include "splits/columns/split_column_list.h"

namespace vtl {

/// A column that exists, and so has styles of its own. Only the list's own files include this.
struct SplitColumnList::Record : SplitColumn {
    Record(StyleTable& table, const SplitStyles& parents) : styles(table, parents) {}

    void CopyWithStyles(const Record& source) {
        CopyFrom(source);
        styles.CopyFrom(source.styles);
    }

    ColumnStyles styles;
};

}  // namespace vtl
