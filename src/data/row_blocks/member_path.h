#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/variant.h"

namespace vtl {

struct PathSegment {
    std::wstring name;
    std::vector<Variant> arguments;
};

/// Splits a path such as `Splits(1).Columns("Unit price").Width`; nothing when it is malformed. An argument is a text
/// in double quotes, a whole number (VT_I4) or a number with a fraction (VT_R4), without a sign or spaces around it.
std::optional<std::vector<PathSegment>> ParseMemberPath(std::wstring_view path);

}  // namespace vtl
