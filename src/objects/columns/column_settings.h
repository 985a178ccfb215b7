#pragma once

#include "objects/columns/column_handle.h"

namespace vtl {

/// A property of `Column` that says how a split shows the column. Call its functions within a `ColumnScope`.
struct ColumnSetting {
    DISPID dispid;
    Variant (*get)(const ColumnHandle& column);
    /// Null for one that is read-only.
    HRESULT (*set)(const ColumnHandle& column, const Variant& value) = nullptr;
};

/// Null for any other DISPID.
const ColumnSetting* FindColumnSetting(DISPID dispid);

}  // namespace vtl
