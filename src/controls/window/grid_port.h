#pragma once

#include <new>

#include "framework/win32/gdi.h"
#include "grid/api/grid_window.h"

namespace vtl {

class BoundControl;

/// A control's grid, with a window or without, and the ways to reach it. Without a grid every message is dropped, and
/// every answer is 0, false, null or empty.
class GridPort {
public:
    explicit GridPort(BoundControl& control) : control_(control) {}
    GridPort(const GridPort&) = delete;
    GridPort& operator=(const GridPort&) = delete;

    bool HasGrid() const { return window_ || windowless_; }
    bool IsWindowless() const { return windowless_ != nullptr; }
    /// Null without one. It is the control window of a list, and the drop-down of a combo.
    HWND GridWindow() const { return window_; }

    /// The grid itself; its `Deliver` takes the system's messages. Not to be kept across an event.
    GridTarget Direct() const { return ThroughControl().Direct(); }
    /// The grid behind the control's window procedure, which answers the owner's requests.
    GridTarget ThroughControl() const { return windowless_ ? GridTarget(windowless_) : GridTarget(window_); }

    /// Straight to the grid's own procedure, past the control's window procedure, as in
    /// `Perform(msg::SetColumnWidth, column, pixels)`; see `MessageTarget`.
    template <class Signature, class... Arguments>
    auto Perform(GridMessage<Signature> message, Arguments&&... arguments) const {
        return Direct().Send(message, std::forward<Arguments>(arguments)...);
    }
    /// Through the control's window procedure, which sees the message first, as the user's input does.
    template <class Signature, class... Arguments>
    auto SendToGrid(GridMessage<Signature> message, Arguments&&... arguments) const {
        return ThroughControl().Send(message, std::forward<Arguments>(arguments)...);
    }
    /// `Perform` for clean-up that cannot fail, such as a destructor's: memory that runs out while the grid handles the
    /// message is dropped, and the grid stays as that left it.
    template <class Signature, class... Arguments>
    void PerformInCleanup(GridMessage<Signature> message, Arguments&&... arguments) const noexcept {
        try {
            Perform(message, std::forward<Arguments>(arguments)...);
        } catch (const std::bad_alloc&) {
        }
    }
    /// `Perform` within an `AllSplitsScope`.
    template <class Signature, class... Arguments>
    auto GridCallQuiet(GridMessage<Signature> message, Arguments&&... arguments) const;

    /// Makes the grid lay itself out again.
    void Relayout() const { Direct().Deliver(WM_SIZE, 0, 0); }
    /// Turns the cell tips on, unless the control's settings say that there are none.
    void ApplyCellTips() const;
    /// Gives the splits that the messages reach what a new list's split has: rows highlighted whole, gray dividers,
    /// and neither columns to move nor splits to size.
    void ApplyListSplitDefaults() const;
    /// A brush of that colour, kept until another is asked for.
    HBRUSH BackgroundBrush(COLORREF color);

    /// Makes a grid without a window, in place of any that the port had.
    [[nodiscard]] HRESULT CreateWindowless(const RECT& position);
    /// Makes the grid's window, which takes over a windowless grid, and connects it to the control.
    [[nodiscard]] HRESULT CreateGridWindow(HINSTANCE module, HWND parent, const RECT& position);
    void DestroyWindowless();
    /// Forgets `window` if it is the grid's.
    void OnWindowDestroyed(HWND window);

private:
    BoundControl& control_;
    HWND window_ = nullptr;
    Grid* windowless_ = nullptr;
    GdiObject<HBRUSH> brush_;
    COLORREF brushColor_ = CLR_INVALID;
};

/// For a scope, the broadcast messages reach every split unless one is addressed; with `on` false, the current one.
class [[nodiscard]] AllSplitsScope {
public:
    explicit AllSplitsScope(const GridPort& port, bool on = true);
    AllSplitsScope(const AllSplitsScope&) = delete;
    AllSplitsScope& operator=(const AllSplitsScope&) = delete;
    ~AllSplitsScope();

private:
    const GridPort& port_;
    bool former_;
};

/// For a scope, split messages go to that split, which does not become current. Splits count from 1; 0 addresses none.
class [[nodiscard]] AddressedSplit {
public:
    AddressedSplit(const GridPort& port, int split);
    AddressedSplit(const AddressedSplit&) = delete;
    AddressedSplit& operator=(const AddressedSplit&) = delete;
    ~AddressedSplit();

private:
    const GridPort& port_;
    int former_;
};

template <class Signature, class... Arguments>
auto GridPort::GridCallQuiet(GridMessage<Signature> message, Arguments&&... arguments) const {
    const AllSplitsScope allSplits(*this);
    return Perform(message, std::forward<Arguments>(arguments)...);
}

}  // namespace vtl
