/*
 * Converts points and sizes between device units and HIMETRIC, either by pixels per inch or
 * through the system's own mapping. The constructor settles the device context and its resolution,
 * on which both directions then depend.
 */
#include "framework/win32/screen_dc.h"

namespace vtl {

ScreenDC::ScreenDC(HDC dc, Scale scale) : dc_(dc), scale_(scale) {
    // A metafile's device context has no resolution.
    if (!dc_ || (scale_ == Scale::LogicalInch && GetDeviceCaps(dc_, LOGPIXELSX) == 0)) UseScreen();
    // Read only after a possible switch to the screen, so that the divisors belong to the context
    // in use.
    pixelsPerInch_ = {GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY)};
}

POINT ScreenDC::DeviceToHimetric(POINT point) const {
    if (scale_ == Scale::MapMode) return Mapped(point, DPtoLP);
    // At 96 pixels per inch, 48 pixels give 2540 * 48 / 96 = 1270.
    return {MulDiv(HimetricPerInch, point.x, pixelsPerInch_.cx), MulDiv(HimetricPerInch, point.y, pixelsPerInch_.cy)};
}

SIZE ScreenDC::DeviceToHimetric(SIZE size) const {
    const POINT corner = DeviceToHimetric(POINT{size.cx, size.cy});
    return {corner.x, Upwards(corner.y)};
}

POINT ScreenDC::HimetricToDevice(POINT point) const {
    if (scale_ == Scale::MapMode) return Mapped(point, LPtoDP);
    return {MulDiv(point.x, pixelsPerInch_.cx, HimetricPerInch), MulDiv(point.y, pixelsPerInch_.cy, HimetricPerInch)};
}

SIZE ScreenDC::HimetricToDevice(SIZE size) const {
    // MM_HIMETRIC counts y upwards, so a positive height has to be negated before it is mapped.
    const POINT corner = HimetricToDevice(POINT{size.cx, Upwards(size.cy)});
    return {corner.x, corner.y};
}

void ScreenDC::UseScreen() { dc_ = screen_.emplace(nullptr).Get(); }

POINT ScreenDC::Mapped(POINT point, decltype(&DPtoLP) convert) const {
    const SavedDC saved(dc_);
    SetMapMode(dc_, MM_HIMETRIC);
    convert(dc_, &point, 1);
    return point;
}

LONG ScreenDC::Upwards(LONG height) const { return scale_ == Scale::MapMode ? MulDiv(height, -1, 1) : height; }

}  // namespace vtl
