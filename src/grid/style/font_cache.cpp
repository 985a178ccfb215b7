#include "grid/style/font_cache.h"

#include <algorithm>

#include "grid/style/style_values.h"

namespace vtl {

namespace {

constexpr int SizeUnitsPerInch = 72 * 100;

BYTE defaultCharset = ANSI_CHARSET;

HFONT MakeFont(const StyleFont& description) {
    const WindowDC screen{nullptr};
    LOGFONTA font{};
    font.lfHeight = MulDiv(-GetDeviceCaps(screen.Get(), LOGPIXELSY), description.size, SizeUnitsPerInch);
    font.lfWeight = description.flags & style_mask::Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (description.flags & style_mask::Italic) != 0;
    font.lfUnderline = (description.flags & style_mask::Underline) != 0;
    font.lfStrikeOut = (description.flags & style_mask::Strikethrough) != 0;
    font.lfCharSet = defaultCharset;
    description.face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

/// A font selected into a screen DC, and its metrics there.
struct FontOnScreen {
    explicit FontOnScreen(HFONT font) : selected(screen.Get(), font) { GetTextMetricsA(screen.Get(), &metrics); }

    const WindowDC screen{nullptr};
    const SelectedObject selected;
    TEXTMETRICA metrics{};
};

}  // namespace

FontMetrics MeasureFont(HFONT font) {
    const FontOnScreen shown(font);
    const TEXTMETRICA& metrics = shown.metrics;
    return {metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth};
}

StyleFont DescribeFont(HFONT font) {
    const FontOnScreen shown(font);
    const HDC screen = shown.screen.Get();
    const TEXTMETRICA& metrics = shown.metrics;
    char face[LF_FACESIZE]{};
    GetTextFaceA(screen, LF_FACESIZE, face);
    if (defaultCharset == ANSI_CHARSET) defaultCharset = metrics.tmCharSet;

    StyleFont description;
    if (metrics.tmWeight == FW_BOLD) description.flags |= style_mask::Bold;
    if (metrics.tmItalic) description.flags |= style_mask::Italic;
    if (metrics.tmUnderlined) description.flags |= style_mask::Underline;
    if (metrics.tmStruckOut) description.flags |= style_mask::Strikethrough;
    // A font of the screen can be larger than a style holds; it is kept as the largest that the style can be.
    const int size =
        MulDiv(metrics.tmHeight - metrics.tmInternalLeading, SizeUnitsPerInch, GetDeviceCaps(screen, LOGPIXELSY));
    description.size = static_cast<std::int16_t>(std::clamp<int>(size, 0, LargestStyleFontSize));
    description.charset = metrics.tmCharSet;
    description.face = CutStyleName({face, LF_FACESIZE});
    return description;
}

CachedFont::CachedFont(const StyleFont& description)
    : description_{description.flags & style_mask::FontFlags, description.size, description.charset,
                   std::string{CutStyleName(description.face)}},
      font_(MakeFont(description_)),
      metrics_(MeasureFont(font_.Get())) {}

bool CachedFont::Matches(const StyleFont& description) const {
    return (description.flags & style_mask::FontFlags) == description_.flags && description.size == description_.size &&
           description.charset == description_.charset &&
           SameStyleName(CutStyleName(description.face), description_.face);
}

SharedFont FontCache::Acquire(const StyleFont& description) {
    for (const auto& entry : fonts_) {
        if (SharedFont font = entry.lock(); font && font->Matches(description)) return font;
    }
    std::erase_if(fonts_, [](const auto& entry) { return entry.expired(); });
    SharedFont font = std::make_shared<CachedFont>(description);
    fonts_.push_back(font);
    return font;
}

SharedFont FontCache::AcquireForPainting(const StyleFont& description) {
    SharedFont font = Acquire(description);
    if (font.use_count() == 1) {
        kept_[nextKept_] = font;
        nextKept_ = (nextKept_ + 1) % kept_.size();
    }
    return font;
}

}  // namespace vtl
