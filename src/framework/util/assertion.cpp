#include "framework/util/assertion.h"

#include <cstdio>

#include "framework/util/trap.h"

namespace vtl {

void AssertFailed(const char* expression, const char* source, int line) {
    static char text[TrapTextSize];
    std::snprintf(text, sizeof text, "%s, %s, line %d", expression, source, line);
    ex_mraise(trap::AssertionFailed, text);
}

}  // namespace vtl
