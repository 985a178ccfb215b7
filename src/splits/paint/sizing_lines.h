#pragma once

// What a drag shows on the window until it ends. Each of these is erased by drawing it again.

#include "framework/win32/platform.h"

namespace vtl {

class Split;

void DrawColumnSizingLine(const Split& split, int x, int width, int position);
void DrawRowSizingLine(const Split& split, int y);
/// Inverts a column over the height of the split. Without a DC it does so on the window.
void InvertColumnBar(const Split& split, int position, HDC dc = nullptr);

}  // namespace vtl
