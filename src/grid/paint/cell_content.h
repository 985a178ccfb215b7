#pragma once

#include <string_view>

#include "framework/win32/platform.h"
#include "grid/api/style_record.h"

namespace vtl {

class Canvas;
class GridStyle;

/// What a cell, a heading, a caption or a tip shows, and where.
struct CellContent {
    /// The back picture covers `background`; the text and the fore picture share `area`.
    RECT background{};
    RECT area{};
    std::string_view text{};
    bool rightToLeft = false;
    /// What a style's general alignment stands for here.
    CellAlignment generalAlignment = CellAlignment::Left;
    /// Shown in place of the style's fore picture.
    const CellText* picture = nullptr;
    /// Without this a text may be drawn unmeasured.
    bool wantsWidth = false;
};

/// Draws a style's pictures and a text over a background that has been filled already. With `wantsWidth` it answers
/// the width of the picture plus that of the unwrapped text.
int DrawCellContent(Canvas& canvas, const CellContent& content, const GridStyle& style);
void DrawBackPicture(Canvas& canvas, const RECT& rect, const StyleValues& style);

/// Japanese systems of the Windows 95 line cannot break lines as an edit control does.
bool UsesPlainTextFlags();

}  // namespace vtl
