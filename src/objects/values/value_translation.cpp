/*
 * Scans the value items in order, in either direction, and lets the first one that fits decide the
 * answer.
 */
#include "objects/values/value_translation.h"

namespace vtl {

namespace {

constexpr std::string_view BitmapPrefix = "<Bitmap>.";
constexpr std::string_view PicturePrefix = "<picture>.";

}  // namespace

std::optional<std::string> TranslateToDisplay(std::span<const ValueItem> items, std::string_view value) {
    for (const ValueItem& item : items) {
        if (!item.value.IsText() || item.value.GetText() != value) continue;
        if (item.display.IsPicture()) return std::string(BitmapPrefix).append(value);
        const std::string display = item.display.GetText();
        return display.empty() ? std::nullopt : std::optional(display);
    }
    return std::nullopt;
}

std::optional<std::string> TranslateToValue(std::span<const ValueItem> items, std::string_view display) {
    // Both prefixes are understood here, though `TranslateToDisplay` writes only the first.
    const bool namesPicture = display.starts_with(BitmapPrefix) || display.starts_with(PicturePrefix);
    for (const ValueItem& item : items) {
        if (!item.value.IsText()) continue;
        if (item.display.IsText() && item.display.GetText() == display) return item.value.GetText();
        // The value is cut from the text, not read from the item, so the first picture item
        // reached settles it. The cut is at the first dot: "<picture>.1.5" gives "1.5".
        if (item.display.IsPicture() && namesPicture) return std::string(display.substr(display.find('.') + 1));
    }
    return std::nullopt;
}

}  // namespace vtl
