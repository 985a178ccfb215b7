#pragma once

#include "framework/win32/platform.h"

namespace vtl {

constexpr int Width(const RECT& rect) { return rect.right - rect.left; }
constexpr int Height(const RECT& rect) { return rect.bottom - rect.top; }
constexpr bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

/// The largest width or height that a window of ours takes: a mouse message carries each coordinate in 16 bits.
inline constexpr LONG LargestWindowSize = 0x7FFF;

/// A size from outside (a container, a saved form) that a window can take: neither negative nor past the largest.
constexpr bool IsWindowSize(SIZE size) {
    return size.cx >= 0 && size.cy >= 0 && size.cx <= LargestWindowSize && size.cy <= LargestWindowSize;
}

/// The same for a rectangle, which is also refused when it is inverted or its size overflows.
constexpr bool IsWindowSize(const RECT& rect) {
    const auto fits = [](LONG from, LONG to) {
        return to >= from && static_cast<long long>(to) - from <= LargestWindowSize;
    };
    return fits(rect.left, rect.right) && fits(rect.top, rect.bottom);
}

constexpr bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

/// The point, in the window's client coordinates, lies in its client area; false for a window that is gone.
inline bool ClientHolds(HWND window, POINT point) {
    RECT client{};
    return GetClientRect(window, &client) && Contains(client, point);
}

/// Empty when the two do not overlap.
inline RECT Intersection(const RECT& first, const RECT& second) {
    RECT common{};
    IntersectRect(&common, &first, &second);
    return common;
}

/// These two map from one window's client coordinates to another's; null stands for the screen.
inline RECT MapRect(RECT rect, HWND from, HWND to) {
    MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), sizeof(RECT) / sizeof(POINT));
    return rect;
}

inline POINT MapPoint(POINT point, HWND from, HWND to) {
    MapWindowPoints(from, to, &point, 1);
    return point;
}

/// The pointer's moves and the three buttons' messages, whose lParam is a point in the client area.
constexpr bool IsClientMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

/// The point of a mouse message. It is signed: a captured pointer can be left of or above the window.
constexpr POINT PointFromLParam(LPARAM packed) {
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

/// A point packed as mouse messages carry it, 16 bits a coordinate.
constexpr LPARAM PointToLParam(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace vtl
