#pragma once

#include "framework/util/blob.h"
#include "framework/win32/variant.h"

namespace vtl {

// An application names its rows by numbers, texts or byte arrays. The rowset's bookmark for such a value is its VARTYPE
// followed by its bytes, so it is never mistaken for a one-byte standard bookmark. Small integers are widened, since a
// script does not keep to one width.

/// Empty for a value that cannot be a bookmark, such as Null.
Blob PackBookmark(Variant value);
/// VT_EMPTY for bytes that `PackBookmark` did not make.
Variant UnpackBookmark(const Blob& bookmark);

}  // namespace vtl
