#pragma once

#include <optional>

#include "framework/win32/unique_handle.h"
#include "grid/api/codes.h"
#include "grid/api/message.h"

namespace vtl {

struct ScrollBarInfo;

enum class ScrollBar { Horizontal = SB_HORZ, Vertical = SB_VERT };

/// What a view's cursor stands for, which is also the gesture that a press would start.
enum class CursorKind { None, RowSelect, RowSize, ColumnSize, ColumnMove, ColumnSelect, HiddenColumnSize, SplitSize };

/// A cell of a split: a column position and a row, either of which may name a band.
struct CellAddress {
    int position = -1;
    int row = -1;

    bool operator==(const CellAddress&) const = default;
};

/// A view with two scroll bars: either a whole window, or a rectangle inside one. Without a window it invalidates
/// nothing, notifies nobody and has no bars.
class GridWnd {
public:
    virtual ~GridWnd();
    GridWnd& operator=(const GridWnd&) = delete;

    /// Hands a message to the view stored in the window; false when there is none.
    static bool RouteMessage(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    /// The system's default handling; 0 without a window.
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const;
    /// The view whose owner receives this one's notifications.
    GridWnd& TopView();

    HWND Window() const { return window_; }
    /// Requests to the owner go to the view's own window, which the owner subclasses; one that the owner passes on
    /// gets the grid's own answer. Without a window they reach nobody.
    WindowTarget OwnWindow() const { return WindowTarget{window_}; }
    /// A view that owns the window long is the one that the window's messages are routed to.
    void SetWindow(HWND window, bool ownsWindowLong);
    virtual bool IsRightToLeft() const { return false; }

    /// The drawing area: inside the shown bars and the margins.
    virtual RECT GetClientRect() const;
    /// The whole of a rectangle view in client coordinates; the screen rectangle of a window view.
    RECT GetWindowRect() const;
    void SetRect(const RECT& outer);
    /// Keeps bands free inside the four edges.
    void SetMargins(const RECT& margins);
    bool PtInView(int x, int y) const;

    /// `paint` is null when everything is to be painted.
    virtual void Paint(const PAINTSTRUCT* paint, HDC dc) = 0;
    virtual bool PrePaint(HDC dc) = 0;
    /// Paints the view and its scroll bars into a foreign DC.
    virtual void PaintToDC(HDC dc);
    void PrepareDC(HDC dc);
    /// Fills the margins and the corner between the scroll bars.
    void PaintSizeBox(HDC dc);
    /// Null invalidates the whole drawing area.
    void Invalidate(const RECT* rect = nullptr, bool erase = true);
    HBRUSH GetBackgroundBrush(HDC dc);
    void NotifyOwner(Notification code);

    virtual bool UsesFlatScrollBars() const { return false; }
    virtual int FlatScrollBarStyle() const { return FSB_REGULAR_MODE; }
    /// Null until the bar is first used.
    HWND BarWindow(ScrollBar bar) const { return BarOf(bar).window.Get(); }
    bool IsBarShown(ScrollBar bar) const { return BarOf(bar).shown; }
    /// The page last given to the bar.
    int BarPage(ScrollBar bar) const { return BarOf(bar).page; }
    int VBarWidth() const { return vertical_.thickness; }
    int HBarHeight() const { return horizontal_.thickness; }
    int GetScrollPos(ScrollBar bar);
    void SetScrollPos(ScrollBar bar, int position, bool redraw);
    void SetScrollRange(ScrollBar bar, int minimum, int maximum, bool redraw);
    void SetScrollPage(ScrollBar bar, int page, bool redraw);
    void ShowScrollBar(ScrollBar bar, bool show);
    /// A thickness out of 0 to MaxBarThickness is taken as the nearer end.
    void SetVScrollWidth(int width);
    void SetHScrollHeight(int height);
    static constexpr int MaxBarThickness = 0xFFFF;
    void LayoutScrollBars();
    void ShowVScrollBarWindow();
    void InvalidateHBar();
    void PrintScrollBars(HDC dc) const;
    ScrollBarInfo GetScrollBarInfo() const;

    CursorKind GetCursorKind() const { return cursorKind_; }
    /// A deferred cursor is only remembered, for `ApplyCursor`.
    void SetCursor(HCURSOR cursor, CursorKind kind, bool deferred);
    /// Shows the view's cursor; false when it has none.
    bool ApplyCursor();
    /// Shows a cursor until `RestoreCursor`.
    void OverrideCursor(HCURSOR cursor, CursorKind kind);
    void RestoreCursor();
    /// Has the window under the pointer choose its cursor again.
    void UpdateCursorAtPointer();

    /// Null stands for the system font.
    HFONT font = nullptr;
    /// Above zero while the view paints into a foreign DC.
    int printDepth = 0;
    /// Pixels by which the horizontal bar gives way to the split bars at its ends.
    int hBarLeftIndent = 0;
    int hBarRightIndent = 0;
    /// Notifications go to the parent as WM_COMMAND, rather than to the view's own window.
    bool notifiesParent = true;
    /// Whether a copy of this view starts with its vertical bar.
    bool copiesVerticalBar = true;
    CellAddress hotCell;

protected:
    /// `parentView` is the view whose owner receives this one's notifications; null for a top view.
    GridWnd(HWND window, bool ownsWindowLong, GridWnd* parentView);
    GridWnd(const GridWnd& source);

    /// Destroys the bar windows and lets go of the window.
    void DetachFromWindow();

private:
    struct Bar {
        OwnedWindow window;
        int thickness = 0;
        int page = 0;
        /// The position that the bar was last drawn at, until anything else about it changes.
        std::optional<int> drawnPosition;
        bool shown = false;
    };

    const Bar& BarOf(ScrollBar bar) const { return bar == ScrollBar::Vertical ? vertical_ : horizontal_; }
    Bar& BarOf(ScrollBar bar) { return bar == ScrollBar::Vertical ? vertical_ : horizontal_; }
    void CreateScrollBars();
    /// The bar's window, made now if need be; null for a view without a window.
    HWND EnsureBar(ScrollBar bar);
    void CopyBar(const GridWnd& source, ScrollBar bar);
    int BarStyle() const;
    void ApplyBarStyle(ScrollBar bar);
    int VBarLeft() const;
    RECT BarPlace(ScrollBar bar) const;

    HWND window_ = nullptr;
    GridWnd* parentView_ = nullptr;
    bool ownsWindowLong_ = false;
    bool isRectangleView_ = false;
    RECT outerRect_{};
    RECT viewRect_{};
    RECT margins_{};
    Bar horizontal_;
    Bar vertical_;
    HCURSOR viewCursor_ = nullptr;
    HCURSOR savedCursor_ = nullptr;
    CursorKind cursorKind_ = CursorKind::None;
    bool cursorOverridden_ = false;
};

}  // namespace vtl
