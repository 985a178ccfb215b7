#pragma once

// The style messages that need only the style table. Each changes nothing when it fails.

#include <string_view>

#include "grid/api/codes.h"
#include "grid/api/style_record.h"

namespace vtl {

class GridStyle;
class StyleTable;

/// Fills everything but the record's split and column.
void ReadStyleInto(StyleRecord& record, const GridStyle& style);
/// Adds what the chain of the style `record.namedIndex` sets to the record and its mask.
Status MergeStyleInto(StyleRecord& record, const StyleTable& table);

/// Makes the style `record.name`, with `record.namedIndex` as its template, and leaves its id in the record.
Status CreateNamedStyle(StyleTable& table, StyleRecord& record, bool takeAttributes);
RemoveStyleResult RemoveNamedStyle(StyleTable& table, int namedIndex);
/// `style_id::NoName` removes the named parent.
Status SetNamedParent(GridStyle& style, int namedIndex);
Status SetNamedStyleParent(StyleTable& table, const StyleParentRequest& request);

Status AddCellCondition(StyleTable& table, const CellConditionRecord& request);
Status RemoveCellConditions(StyleTable& table, const CellConditionRecord& request);

}  // namespace vtl
