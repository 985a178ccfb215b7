#pragma once

#include <doctest.h>

#include <cmath>
#include <string>

#include "support/container/script.h"

namespace vtl::test {

/// Puts sizes beyond what a style record holds into the font of `owner`, itself and through the font object that a
/// script keeps, and checks that each reads back brought down to the largest, never wrapped; `follower`, when given,
/// names another font whose size must follow.
inline void CheckFontSizeIsBounded(const ScriptObject& owner, const std::string& follower = {}) {
    constexpr double LargestSize = 327.67;
    // The platform's fonts round a size to whole pixels of the screen; a size that wrapped would be far off.
    const auto isNear = [](const Value& size, double points) { return std::abs(size.Number() - points) < 1; };
    owner.Put("Font.Size", 400);
    CHECK(isNear(owner.Get("Font.Size"), LargestSize));
    if (!follower.empty()) CHECK(isNear(owner.Get(follower + ".Size"), LargestSize));
    const ScriptObject font = owner.Object("Font");
    font.Put("Size", 1000);
    CHECK(isNear(font.Get("Size"), LargestSize));
    CHECK(isNear(owner.Get("Font.Size"), LargestSize));
    owner.Put("Font.Size", 12);
    CHECK(isNear(owner.Get("Font.Size"), 12));
}

}  // namespace vtl::test
