/*
 * Gathers the visible columns of every split, with their value translations, in display order. A
 * column that is visible in several splits appears once for each.
 */
#include "companions/print/list/shown_columns.h"

#include "resources/dispids.h"

namespace vtl {

std::vector<ShownColumn> ReadShownColumns(const Automated& list) {
    namespace id = dispid::column;
    std::vector<ShownColumn> shown;
    for (const Automated& split : list.Object(dispid::control::Splits).Objects()) {
        const int splitIndex = split.Int(dispid::split::Index);
        for (const Automated& column : split.Object(dispid::split::Columns).Objects()) {
            if (!column.Bool(id::Visible)) continue;
            shown.push_back({column, splitIndex, column.Int(id::ColIndex), column.Int(id::Order),
                             ValueTranslation(column.Object(id::ValueItems))});
        }
    }
    // Orders run within a split, so the split is compared first: split 0 with order 5 precedes
    // split 1 with order 0.
    std::ranges::sort(shown, {}, [](const ShownColumn& column) { return std::pair(column.split, column.position); });
    return shown;
}

}  // namespace vtl
