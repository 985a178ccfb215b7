#pragma once

#include "framework/win32/variant.h"
#include "grid/api/cell_text.h"

// The form in which the grid holds the values of value items and the pictures of styles.

namespace vtl {

/// A text or a new picture object; Empty for any other kind, and for a picture whose bytes are damaged.
Variant ItemValueToVariant(const CellText& item);

/// A picture, which must be a bitmap, gives its bits; anything else gives its text. A failure leaves `item` alone.
[[nodiscard]] HRESULT VariantToItemValue(const VARIANT& value, CellText& item);

}  // namespace vtl
