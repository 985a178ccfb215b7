#pragma once

#include <string>

#include "framework/win32/unique_handle.h"
#include "grid/style/grid_style.h"

namespace vtl {

class Grid;

/// A popup that shows a text in a style, and hides itself by a timer. Once destroyed it does nothing.
class TipWindow {
public:
    virtual ~TipWindow() { Destroy(); }

    /// The procedure of both tip classes.
    static LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Destroy();

protected:
    /// How often a shown tip looks whether it should go, in milliseconds.
    static constexpr UINT WatchPeriod = 150;

    TipWindow(Grid& grid, std::string className, UINT_PTR timerId)
        : grid_(grid), className_(std::move(className)), timerId_(timerId) {}

    HWND Window() const { return window_.Get(); }
    /// Makes the window if need be; false when there cannot be one.
    bool EnsureWindow();
    void SetContent(const GridStyle& style, std::string text);
    /// `place` is in screen coordinates.
    void ShowAt(const RECT& place);
    /// Also stops the timer.
    void HideWindow();
    void StartTimer(UINT period);

    virtual void OnTimer() = 0;
    virtual void Paint(HDC dc) = 0;
    virtual void OnButtonDown(UINT /*message*/, WPARAM /*keys*/, POINT /*at*/) {}

    Grid& grid_;
    GridStyle style_;
    std::string text_;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Erase(HDC dc) const;

    std::string className_;
    UINT_PTR timerId_;
    OwnedWindow window_;
    bool destroyed_ = false;
};

/// Gives a free-standing style the system's colours for tips.
void SetTipColors(GridStyle& style);
/// The screen that the pointer is on.
RECT ScreenUnderPointer();

/// Measures a text in a style's font.
class TipMeasure {
public:
    TipMeasure(const GridStyle& style, const std::string& text);

    /// Of the text, or of its widest line when it wraps; with the borders of a tip.
    int Width() const;
    /// Of one line, likewise.
    int LineHeight() const;
    int Descent() const { return metrics_.tmDescent; }
    /// What DrawText makes of the text in that width, of which no more than `shownHeight` is ever shown.
    SIZE Extent(int width, UINT drawFlags, int shownHeight) const;

private:
    const std::string& text_;
    bool wraps_;
    SharedFont font_;
    WindowDC dc_{nullptr};
    SelectedObject selected_;
    TEXTMETRICA metrics_{};
};

}  // namespace vtl
