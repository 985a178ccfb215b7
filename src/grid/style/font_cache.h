#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/win32/gdi.h"
#include "grid/api/style_record.h"

namespace vtl {

struct FontMetrics {
    int lineHeight = 0;  ///< With the external leading.
    int averageWidth = 0;
};

/// The metrics of a font on the screen. Null stands for the screen's own font.
FontMetrics MeasureFont(HFONT font);
/// The first character set other than 0 that is met here becomes that of every font made later in the process.
StyleFont DescribeFont(HFONT font);

/// A GDI font with the description it was made from. It lives as long as a style holds it.
class CachedFont {
public:
    explicit CachedFont(const StyleFont& description);

    /// Null when GDI could not make the font.
    HFONT Handle() const { return font_.Get(); }
    const StyleFont& GetDescription() const { return description_; }
    FontMetrics GetMetrics() const { return metrics_; }
    bool Matches(const StyleFont& description) const;

private:
    StyleFont description_;
    GdiObject<HFONT> font_;
    FontMetrics metrics_;
};

using SharedFont = std::shared_ptr<const CachedFont>;

/// Hands every style of a grid the same font for the same description.
class FontCache {
public:
    SharedFont Acquire(const StyleFont& description);
    /// As Acquire, for a style that lasts for one cell: the last few such fonts outlive their holders.
    SharedFont AcquireForPainting(const StyleFont& description);

private:
    static constexpr std::size_t KeptFontCount = 16;

    std::vector<std::weak_ptr<const CachedFont>> fonts_;
    std::array<SharedFont, KeptFontCount> kept_;
    std::size_t nextKept_ = 0;
};

}  // namespace vtl
