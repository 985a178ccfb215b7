/*
 * Turns font descriptions into shared GDI fonts, and font handles back into descriptions. Acquire
 * looks a description up by a normalised key and hands out a CachedFont, which creates and
 * measures its GDI font when the handle or metrics are first asked for. The cache itself holds
 * weak pointers, so a font goes with its last holder; only the small ring filled by
 * AcquireForPainting holds fonts of its own accord.
 */
#include "grid/style/font_cache.h"

#include <algorithm>
#include <utility>

#include "grid/style/style_values.h"

namespace vtl {

namespace {

constexpr int SizeUnitsPerInch = 72 * 100;

/// The character set of every font made from a description: that of the first font described from a handle.
BYTE defaultCharset = ANSI_CHARSET;
bool defaultCharsetSet = false;

HFONT MakeFont(const StyleFont& description) {
    const WindowDC screen{nullptr};
    LOGFONTA font{};
    // A negative height asks GDI for the height of the characters without internal leading. At 96
    // dpi a size of 825 gives -96 * 825 / 7200 = -11.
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

    // The DC must be declared before the selection: members are destroyed in reverse, so the font
    // is deselected while the DC still exists.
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
    if (!std::exchange(defaultCharsetSet, true)) defaultCharset = metrics.tmCharSet;

    StyleFont description;
    if (metrics.tmWeight == FW_BOLD) description.flags |= style_mask::Bold;
    if (metrics.tmItalic) description.flags |= style_mask::Italic;
    if (metrics.tmUnderlined) description.flags |= style_mask::Underline;
    if (metrics.tmStruckOut) description.flags |= style_mask::Strikethrough;
    // A font of the screen can be larger than a style holds; it is kept as the largest that the style can be.
    const int size =
        MulDiv(metrics.tmHeight - metrics.tmInternalLeading, SizeUnitsPerInch, GetDeviceCaps(screen, LOGPIXELSY));
    // This reverses MakeFont's sum, up to rounding to whole pixels: at 96 dpi a size of 800 asks
    // for 11 pixels, and 11 pixels read back as 825. The clamp comes before the cast so that a
    // large value cannot wrap.
    description.size = static_cast<std::int16_t>(std::clamp<int>(size, 0, LargestStyleFontSize));
    description.charset = metrics.tmCharSet;
    description.face = CutStyleName({face, LF_FACESIZE});
    return description;
}

CachedFont::CachedFont(const StyleFont& description)
    : description_{description.flags & style_mask::FontFlags, description.size, description.charset,
                   std::string{CutStyleName(description.face)}} {}

HFONT CachedFont::Handle() const {
    Make();
    return font_.Get();
}

FontMetrics CachedFont::GetMetrics() const {
    Make();
    return metrics_;
}

void CachedFont::Make() const {
    if (made_) return;
    // Set before the attempt, so a font that GDI refuses is not tried again; its handle then stays
    // null.
    made_ = true;
    font_ = GdiObject<HFONT>(MakeFont(description_));
    metrics_ = MeasureFont(font_.Get());
}

std::size_t FontCache::KeyHash::operator()(const Key& key) const {
    const auto& [flags, size, charset, face] = key;
    // The casts to 16 bits stop a negative size or character set from spreading its sign over the
    // fields above it.
    const std::uint64_t numbers = (std::uint64_t{flags} << 32) ^
                                  (std::uint64_t{static_cast<std::uint16_t>(size)} << 16) ^
                                  static_cast<std::uint16_t>(charset);
    return std::hash<std::string>{}(face) ^ (std::hash<std::uint64_t>{}(numbers)*0x9E3779B97F4A7C15ull);
}

FontCache::Key FontCache::KeyOf(const StyleFont& description) {
    return {description.flags & style_mask::FontFlags, description.size, description.charset,
            StyleNameKey(CutStyleName(description.face))};
}

SharedFont FontCache::Acquire(const StyleFont& description) {
    std::weak_ptr<const CachedFont>& entry = fonts_[KeyOf(description)];
    if (SharedFont font = entry.lock()) return font;
    SharedFont font = std::make_shared<CachedFont>(description);
    entry = font;
    // The new entry survives the sweep because the local pointer holds its font. If 10 of 16
    // entries are alive, the next sweep waits for max(16, 20) = 20, so sweeps stay rare as the map
    // grows.
    if (fonts_.size() >= sweepAt_) {
        std::erase_if(fonts_, [](const auto& held) { return held.second.expired(); });
        sweepAt_ = std::max(KeptFontCount, 2 * fonts_.size());
    }
    return font;
}

std::size_t FontCache::CountMade() const {
    return static_cast<std::size_t>(std::ranges::count_if(fonts_, [](const auto& held) {
        const SharedFont font = held.second.lock();
        return font && font->IsMade();
    }));
}

SharedFont FontCache::AcquireForPainting(const StyleFont& description) {
    SharedFont font = Acquire(description);
    // A count of 1 means that nobody else holds the font, not even the ring, so no font takes two
    // places there. The place used is the one filled longest ago.
    if (font.use_count() == 1) {
        kept_[nextKept_] = font;
        nextKept_ = (nextKept_ + 1) % kept_.size();
    }
    return font;
}

}  // namespace vtl
