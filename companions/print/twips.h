#pragma once

#include "framework/win32/screen_dc.h"

// Every length in the library is in twips unless its name says otherwise.

namespace vtl {

inline constexpr int TwipsPerInch = 1440;
/// Pictures are printed as large as an ordinary screen shows them.
inline constexpr int TwipsPerPicturePixel = 15;

inline int HimetricToTwips(int himetric) { return MulDiv(himetric, TwipsPerInch, HimetricPerInch); }
inline int TwipsToHimetric(int twips) { return MulDiv(twips, HimetricPerInch, TwipsPerInch); }

}  // namespace vtl
