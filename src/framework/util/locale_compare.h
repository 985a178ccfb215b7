#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

/// Chooses the locale in which names are compared throughout the process. There is none at first.
void SetComparisonLocale(std::optional<LCID> locale);

/// Orders two names as strcmp does, ignoring case: by the comparison locale when one is set, else by the C library.
[[nodiscard]] int LocaleCompareNoCase(const char* a, const char* b);

}  // namespace vtl
