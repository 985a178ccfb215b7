#include "framework/util/locale_compare.h"

#include <cstring>

namespace vtl {
namespace {

constinit std::optional<LCID> comparisonLocale;

}  // namespace

void SetComparisonLocale(std::optional<LCID> locale) { comparisonLocale = locale; }

int LocaleCompareNoCase(const char* a, const char* b) {
    if (comparisonLocale) {
        if (const int order = CompareStringA(*comparisonLocale, NORM_IGNORECASE, a, -1, b, -1))
            return order - CSTR_EQUAL;
    }
    return _stricmp(a, b);
}

}  // namespace vtl
