#pragma once

#include <cstdint>

#include "framework/win32/platform.h"
#include "grid/api/message.h"

namespace vtl {

class Grid;

inline constexpr char GridClassName[] = "VL70.Q4OleList32.20";

/// Registers the grid's window class under `className` (at most 32 characters) with its three companion classes, and
/// loads the shared cursors and bitmaps from `module`. False when the grid class cannot be registered.
bool RegisterGridClasses(HINSTANCE module, const char* className);

/// Undoes `RegisterGridClasses`, once every grid is gone.
void UnregisterGridClasses(HINSTANCE module, const char* className);

/// The grid class's own window procedure, which lies beneath an owner's subclass.
LRESULT CALLBACK GridWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// A grid of the rectangle's size that has no window; null when memory is short. WM_DESTROY ends it.
Grid* CreateWindowlessGrid(const RECT& bounds);

/// The message entry of a windowless grid.
LRESULT WindowlessGridProc(Grid* grid, UINT message, WPARAM wParam, LPARAM lParam);

/// Whether a message that the grid handled on this thread since the last call ran out of memory, which its window
/// procedure could only answer with 0. Asking forgets it.
bool TakeGridOutOfMemory();

#pragma pack(push, 2)
/// The creation parameter that moves a windowless grid into the new window, which owns it from then on.
struct GridCreateData {
    /// The bytes that follow, as in the creation data of a dialog template.
    std::uint16_t size = sizeof(GridCreateData) - sizeof(std::uint16_t);
    Grid* grid = nullptr;  ///< Null asks for a new grid.
    char tag[14] = "ZelkGrid32.20";
};
#pragma pack(pop)

/// A grid as its owner reaches it, with or without a window. An empty target answers 0 to everything.
class GridTarget final : public MessageTarget {
public:
    GridTarget() = default;
    explicit GridTarget(HWND window) : window_(window) {}
    explicit GridTarget(Grid* windowless) : windowless_(windowless) {}

    /// The same grid, reached without passing through the window's subclasses.
    GridTarget Direct() const;

    explicit operator bool() const { return window_ || windowless_; }

    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const override;

private:
    HWND window_ = nullptr;
    Grid* windowless_ = nullptr;
    bool direct_ = false;
};

}  // namespace vtl
