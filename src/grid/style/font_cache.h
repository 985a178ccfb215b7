#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "framework/win32/gdi.h"
#include "grid/api/style_record.h"

namespace vtl {

struct FontMetrics {
    int lineHeight = 0;  ///< With the external leading.
    int averageWidth = 0;
};

/// The metrics of a font on the screen. Null stands for the screen's own font.
FontMetrics MeasureFont(HFONT font);
/// The character set of the first font described here, whatever it is, becomes that of every font that the process
/// makes later from a description.
StyleFont DescribeFont(HFONT font);

/// A GDI font with the description it was made from. It lives as long as a style holds it.
///
/// GDI makes the font when it is first used, not when a style takes it: a form may describe thousands of fonts that
/// are never drawn, and a process has only so many GDI handles.
class CachedFont {
public:
    explicit CachedFont(const StyleFont& description);

    /// Null when GDI could not make the font.
    HFONT Handle() const;
    const StyleFont& GetDescription() const { return description_; }
    FontMetrics GetMetrics() const;
    /// Whether GDI has made the font yet.
    bool IsMade() const { return made_; }

private:
    void Make() const;

    StyleFont description_;
    mutable GdiObject<HFONT> font_;
    mutable FontMetrics metrics_;
    mutable bool made_ = false;
};

using SharedFont = std::shared_ptr<const CachedFont>;

/// Hands every style of a grid the same font for the same description.
class FontCache {
public:
    SharedFont Acquire(const StyleFont& description);
    /// As Acquire, for a style that lasts for one cell: the last few such fonts outlive their holders.
    SharedFont AcquireForPainting(const StyleFont& description);

    /// The fonts held by styles that GDI has made.
    std::size_t CountMade() const;

private:
    static constexpr std::size_t KeptFontCount = 16;
    /// Flags, size, character set and the folded face name: fonts that are alike have the same key.
    using Key = std::tuple<std::uint32_t, std::int16_t, std::int16_t, std::string>;

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static Key KeyOf(const StyleFont& description);

    /// Hashed, as a form may bring thousands of fonts.
    std::unordered_map<Key, std::weak_ptr<const CachedFont>, KeyHash> fonts_;
    /// When there are this many entries, those whose fonts have gone are dropped.
    std::size_t sweepAt_ = KeptFontCount;
    std::array<SharedFont, KeptFontCount> kept_;
    std::size_t nextKept_ = 0;
};

}  // namespace vtl
