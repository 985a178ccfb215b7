#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl {

/// The pixels of a style's or a value item's picture, in the form that printers and metafiles take.
class Picture {
public:
    /// Null unless the value is a picture object that holds a bitmap.
    [[nodiscard]] static std::shared_ptr<const Picture> From(const VARIANT& value);

    SIZE Size() const;
    /// Stretches the picture over `place`. Printers cannot leave pixels out, so for a transparent picture those of
    /// the bottom-left one's colour are painted in `backdrop`.
    void Draw(HDC dc, const RECT& place, std::optional<COLORREF> backdrop = std::nullopt) const;

private:
    BITMAPINFO format_{};
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vtl
