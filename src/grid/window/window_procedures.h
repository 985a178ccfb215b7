#pragma once

#include "framework/win32/platform.h"

namespace vtl {

// The procedures of the grid's companion classes. A window of any of the engine's classes has room for one pointer.

LRESULT CALLBACK ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CellTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ScrollTipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The object that was stored in an engine window as a `T*`; null while there is none.
template <class T>
T* WindowObject(HWND window) {
    return reinterpret_cast<T*>(GetWindowLongPtrA(window, 0));
}

inline void SetWindowObject(HWND window, void* object) {
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(object));
}

}  // namespace vtl
