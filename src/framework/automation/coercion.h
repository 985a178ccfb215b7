#pragma once

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

/// The platform's conversion with the framework's own rules; `target` may be `source`, and stays as it was on failure.
///
/// - VT_VARIANT asks for a copy by value. A by-reference type takes only a reference to that very type.
/// - Null stays Null, with every other byte zero.
/// - Objects change between VT_UNKNOWN and VT_DISPATCH, also when they are Nothing.
/// - Texts and byte arrays exchange their bytes unconverted.
[[nodiscard]] HRESULT CoerceVariant(VARIANT& target, const VARIANT& source, VARTYPE type);

/// 0 for equal values. Numbers are ordered (-1, 1); anything else is compared as text, which only tests equality.
[[nodiscard]] int CompareVariants(const VARIANT& left, const VARIANT& right);

/// Whether the value, or the one it refers to, stands for an omitted argument.
bool IsMissing(const VARIANT& value);

/// A copy of the bytes of the VARIANT that a VT_BYREF | VT_VARIANT points at, which owns nothing. A script engine
/// may keep its variables at addresses that suit no VARIANT, so they are only ever copied.
VARIANT ReferredBytes(const VARIANT& reference);

// For values that the dispatcher has already converted. Null, and whatever does not convert, reads as zero or empty.
bool BoolOf(const VARIANT& value);
LONG LongOf(const VARIANT& value);
double DoubleOf(const VARIANT& value);
RcString TextOf(const VARIANT& value);

}  // namespace vtl
