#pragma once

#include "framework/win32/variant.h"
#include "grid/api/style_record.h"

namespace vtl {

/// A property of `Style` that the type library does not declare.
inline constexpr DISPID StyleLockedId = 3;

/// A property of `Style` that is one plain attribute of its record.
struct StyleAttribute {
    DISPID dispid;
    StyleMask mask;
    Variant (*get)(const StyleValues& style);
    /// Leaves the record's mask to the caller.
    HRESULT (*set)(StyleValues& style, const Variant& value);
};

/// Null for any other DISPID.
const StyleAttribute* FindStyleAttribute(DISPID dispid);

/// One of `AlignmentConstants`.
LONG AlignmentConstantOf(CellAlignment alignment);
CellAlignment CellAlignmentOf(LONG constant);

}  // namespace vtl
