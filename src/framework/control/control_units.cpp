// Conversions between pixels, HIMETRIC, the container's units and twips.

#include <bit>
#include <cfloat>
#include <cmath>

#include "framework/control/control_base.h"
#include "framework/win32/guard.h"
#include "framework/win32/screen_dc.h"

namespace vtl {
namespace {

/// Basic hosts and HTML pages count in logical inches, other containers by the device's true size.
ScreenDC::Scale ScaleOf(const ContainerSite& site) {
    return site.HasFormatService() || site.IsHtml() ? ScreenDC::Scale::LogicalInch : ScreenDC::Scale::MapMode;
}

// Positions count downwards, as sizes do and as containers count them: MM_HIMETRIC's upward y would give a container
// that converts HIMETRIC itself the rows' tops negated, and take a script's y upside down.

POINTL ToHimetric(const ContainerSite& site, POINT pixels, HDC dc = nullptr) {
    return std::bit_cast<POINTL>(ScreenDC(dc, ScaleOf(site)).DeviceToHimetric(SIZE{pixels.x, pixels.y}));
}

POINT ToPixels(const ContainerSite& site, POINTL himetric, HDC dc = nullptr) {
    return std::bit_cast<POINT>(ScreenDC(dc, ScaleOf(site)).HimetricToDevice(SIZE{himetric.x, himetric.y}));
}

DWORD TransformFlag(CoordinateKind kind) {
    return kind == CoordinateKind::Position ? XFORMCOORDS_POSITION : XFORMCOORDS_SIZE;
}

CoordinateKind KindOf(Coordinate coordinate) {
    return coordinate == Coordinate::X || coordinate == Coordinate::Y ? CoordinateKind::Position : CoordinateKind::Size;
}

/// The member of a point that holds the coordinate.
template <class Point>
auto& AxisOf(Point& point, Coordinate coordinate) {
    return coordinate == Coordinate::X || coordinate == Coordinate::Width ? point.x : point.y;
}

template <class Point>
Point OnAxis(decltype(Point::x) value, Coordinate coordinate) {
    Point point{};
    AxisOf(point, coordinate) = value;
    return point;
}

/// A script may pass any number at all.
LONG Truncate(float value) {
    constexpr float Limit = 1 << 24;
    return std::isnan(value) ? 0 : static_cast<LONG>(std::clamp(value, -Limit, Limit));
}

/// The conversion of a container that counts in pixels. Its position bit changes nothing: positions count downwards
/// as sizes do (see above). The container itself still hears which of the two it converts, since one may move a
/// position by its own origin.
HRESULT TransformAsPixels(const ContainerSite& site, POINTL& himetric, POINTF& container, DWORD flags) {
    if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
        const POINT pixels = ToPixels(site, himetric);
        container = {static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
    } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        himetric = ToHimetric(site, {Truncate(container.x), Truncate(container.y)});
    } else {
        return E_NOTIMPL;
    }
    return S_OK;
}

}  // namespace

HRESULT ControlBase::TransformCoords(POINTL& himetric, POINTF& container, DWORD flags) {
    if (const auto site = site_.ControlSite()) {
        if (const HRESULT result = site->TransformCoords(&himetric, &container, flags); result != E_NOTIMPL) {
            return result;
        }
    }
    return TransformAsPixels(site_, himetric, container, flags);
}

HRESULT ControlBase::PixelsToContainer(POINT pixels, CoordinateKind kind, POINTF& container) {
    POINTL himetric = ToHimetric(site_, pixels);
    return TransformCoords(himetric, container, XFORMCOORDS_HIMETRICTOCONTAINER | TransformFlag(kind));
}

HRESULT ControlBase::ContainerToPixels(POINTF container, CoordinateKind kind, POINT& pixels) {
    POINTL himetric{};
    VTL_RETURN_IF_FAILED(TransformCoords(himetric, container, XFORMCOORDS_CONTAINERTOHIMETRIC | TransformFlag(kind)));
    pixels = ToPixels(site_, himetric);
    return S_OK;
}

float ControlBase::PixelsToContainerValue(int pixels, Coordinate coordinate) {
    POINTL himetric = ToHimetric(site_, OnAxis<POINT>(pixels, coordinate));
    return HimetricToContainerValue(AxisOf(himetric, coordinate), coordinate);
}

int ControlBase::ContainerToPixelsValue(float value, Coordinate coordinate) {
    const auto himetric = OnAxis<POINTL>(ContainerToHimetricValue(value, coordinate), coordinate);
    POINT pixels = ToPixels(site_, himetric);
    return AxisOf(pixels, coordinate);
}

std::optional<int> ControlBase::ContainerToPixelsLength(double value, Coordinate coordinate) {
    if (!(std::abs(value) <= FLT_MAX)) return std::nullopt;
    // Beyond a single's range of whole numbers the conversion saturates, and a saturated length lies beyond the bound.
    const int pixels = ContainerToPixelsValue(static_cast<float>(value), coordinate);
    if (pixels < -LargestLengthInPixels || pixels > LargestLengthInPixels) return std::nullopt;
    return pixels;
}

float ControlBase::HimetricToContainerValue(int himetric, Coordinate coordinate) {
    const auto from = OnAxis<POINTL>(himetric, coordinate);
    const DWORD flags = XFORMCOORDS_HIMETRICTOCONTAINER | TransformFlag(KindOf(coordinate));
    // The container gets copies: one that fails may have written into either before it gave up. What it failed to
    // convert is left in pixels, which any caller can use.
    POINTL given = from;
    POINTF to{};
    if (FAILED(TransformCoords(given, to, flags))) (void)TransformAsPixels(site_, given = from, to = {}, flags);
    return AxisOf(to, coordinate);
}

int ControlBase::ContainerToHimetricValue(float value, Coordinate coordinate) {
    const auto from = OnAxis<POINTF>(value, coordinate);
    const DWORD flags = XFORMCOORDS_CONTAINERTOHIMETRIC | TransformFlag(KindOf(coordinate));
    POINTF given = from;
    POINTL to{};
    if (FAILED(TransformCoords(to, given, flags))) (void)TransformAsPixels(site_, to = {}, given = from, flags);
    return AxisOf(to, coordinate);
}

int ControlBase::PixelsToHimetricX(int pixels, HDC dc) const { return ToHimetric(site_, {pixels, 0}, dc).x; }

int ControlBase::HimetricToPixelsX(int himetric, HDC dc) const { return ToPixels(site_, {himetric, 0}, dc).x; }

SIZE ControlBase::TwipsPerPixel() {
    if (!twipsPerPixel_) InitTwipsPerPixel();
    return *twipsPerPixel_;
}

void ControlBase::InitTwipsPerPixel() {
    constexpr int TwipsPerInch = 1440;
    const WindowDC screen(nullptr);
    const auto twipsAlong = [&](int axis) { return TwipsPerInch / std::max(GetDeviceCaps(screen.Get(), axis), 1); };
    twipsPerPixel_ = SIZE{twipsAlong(LOGPIXELSX), twipsAlong(LOGPIXELSY)};
}

}  // namespace vtl
