#pragma once

#include <string_view>

#include "framework/win32/gdi.h"

namespace vtl {

/// The beginning of a text that holds all that DrawText, wrapping it at words in the DC's font, can show of it in an
/// area: the whole text whenever the area shows it whole. DrawText lays out a wrapped text again for every line, so a
/// long one costs about the square of its length, although an area shows a few lines of it.
std::string_view VisibleBeginning(HDC dc, std::string_view text, const RECT& area);

}  // namespace vtl
