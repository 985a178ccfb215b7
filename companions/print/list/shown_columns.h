#pragma once

#include "companions/print/list/automated.h"
#include "companions/print/list/value_translation.h"

namespace vtl {

/// A visible column of one split. The numbers count from 0.
struct ShownColumn {
    Automated object;
    int split;
    int index;
    int position;
    ValueTranslation values;
};

/// From left to right, split by split. A column that several splits show comes once for each.
std::vector<ShownColumn> ReadShownColumns(const Automated& list);

}  // namespace vtl
