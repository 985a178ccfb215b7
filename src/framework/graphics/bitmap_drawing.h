#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// Draws the bitmap at (x, y), cut to the given size, without the pixels that have the colour of its bottom-left one.
/// The bitmap must not be selected into a device context.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height);

/// Recolours the bitmap that is selected into `dc` and described by `info`. A monochrome bitmap stays as it is.
void ReplaceColorInDc(HDC dc, const BITMAP& info, COLORREF from, COLORREF to);

/// The same for a bitmap that is selected into `memoryDc` only for the call.
void ReplaceBitmapColor(HDC memoryDc, HBITMAP bitmap, COLORREF from, COLORREF to);

}  // namespace vtl
