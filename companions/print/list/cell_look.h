#pragma once

#include <compare>
#include <string>

#include "companions/print/list/picture.h"
#include "resources/enumerations.h"

namespace vtl {

class Automated;
struct ICellStyleQuery;

inline constexpr COLORREF Ink = RGB(0, 0, 0);
inline constexpr COLORREF Paper = RGB(255, 255, 255);

struct FontLook {
    std::string face;
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = DEFAULT_CHARSET;

    auto operator<=>(const FontLook&) const = default;
};

/// What a style says about printing a cell, a heading or a caption.
struct CellLook {
    FontLook font;
    COLORREF foreColor = Ink;
    COLORREF backColor = Paper;
    AlignmentConstants alignment = vnlLeft;
    VerticalAlignmentConstants verticalAlignment = vnlTop;
    bool wrapText = false;
    std::shared_ptr<const Picture> foregroundPicture;
    ForegroundPicturePositionConstants picturePosition = vnlPictureLeft;
    bool transparentPicture = false;
    std::shared_ptr<const Picture> backgroundPicture;
    BackgroundPictureDrawModeConstants backgroundMode = vnlPictureCenter;
};

COLORREF TranslateColor(LONG oleColor);
FontLook ReadFont(const VARIANT& font);
CellLook ReadLook(const Automated& style);
/// Of the cell that the query has last been asked about.
CellLook ReadLook(ICellStyleQuery& query);

}  // namespace vtl
