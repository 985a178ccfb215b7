#include "controls/combo/combo_drop_down.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/combo/combo_geometry.h"
#include "controls/combo/combo_messages.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/selected_item.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/cursor/data_cursor.h"
#include "framework/graphics/window_animation.h"
#include "framework/win32/rect.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

constexpr int OpensDownwards = 1;
constexpr int OpensUpwards = 2;

bool OpensLeft(DropdownPositionConstants position) { return position == vncLeftDown || position == vncLeftUp; }
bool OpensUp(DropdownPositionConstants position) { return position == vncRightUp || position == vncLeftUp; }

POINT ToScreen(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

bool InClient(HWND window, POINT screen) {
    if (!window || !IsWindowVisible(window)) return false;
    RECT client{};
    GetClientRect(window, &client);
    ScreenToClient(window, &screen);
    return Contains(client, screen);
}

bool InWindow(HWND window, POINT screen) {
    RECT bounds{};
    return window && IsWindowVisible(window) && GetWindowRect(window, &bounds) && Contains(bounds, screen);
}

/// The current split's scroll bar under the point, if any, and its hit code.
std::pair<HWND, LRESULT> ScrollBarAt(const GridPort& port, POINT screen) {
    const ScrollBarInfo bars = port.Perform(msg::GetScrollBarInfo);
    if (InWindow(bars.vertical, screen)) return {bars.vertical, HTVSCROLL};
    if (InWindow(bars.horizontal, screen)) return {bars.horizontal, HTHSCROLL};
    return {nullptr, HTNOWHERE};
}

}  // namespace

void ComboDropDown::Place() {
    const HWND list = combo_.ListWindow();
    const HWND host = combo_.HostWindow();
    if (!list || !host) return;
    ComboGeometry& geometry = combo_.Geometry();
    geometry.Layout();
    RECT control{};
    GetWindowRect(host, &control);
    const int width = combo_.settings.dropDownWidth > 0 ? combo_.settings.dropDownWidth : Width(geometry.editPortion);
    int height = geometry.ListHeight(combo_.settings.maxItems);
    int x = control.left;
    int y = control.top + Height(geometry.editPortion) + geometry.GapHeight();
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const DropdownPositionConstants position = combo_.settings.position;
    combo_.activity.openDirection = combo_.State().animation.direction;

    if ((x + width > desktop.right && position == vncDefaultPosition) || OpensLeft(position)) {
        x = control.right - width;
    }
    // An open list that moves is fitted again too: its width decides the horizontal bar.
    if (combo_.Binding().Cursor()) {
        // The rows that the list can show follow from its size, which may still be that of another opening; and
        // whether the columns need a horizontal bar depends on the width.
        MoveWindow(list, x, y, width, height, FALSE);
        const int rows = combo_.Port().Perform(msg::GetRowCount);
        if (rows <= combo_.Port().Perform(msg::GetFullVisibleRows)) height = geometry.ListHeight(rows);
        const AllSplitsScope currentSplit(combo_.Port(), false);
        if (const ScrollBarInfo bars = combo_.Port().Perform(msg::GetScrollBarInfo); bars.horizontal) {
            height += Height(bars.horizontalRect) + 1;
        }
    }
    if ((y + height > desktop.bottom && position == vncDefaultPosition) || OpensUp(position)) {
        y = control.top - height;
        if (combo_.activity.openDirection == 0) combo_.activity.openDirection = OpensUpwards;
    }
    MoveWindow(list, x, y, width, height, TRUE);
}

void ComboDropDown::Open() {
    VtlCombo& combo = combo_;
    const HWND list = combo.ListWindow();
    if (combo.settings.IsSimple() || combo.activity.open || !list || combo.IsDesignTime()) return;
    const auto alive = combo.KeepAlive();
    Place();

    const AnimationSettings& animation = combo.State().animation;
    bool shown = false;
    if (animation.effect != 0) {
        SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        if (combo.activity.openDirection == 0) combo.activity.openDirection = OpensDownwards;
        shown = AnimateWindowByConstants(list, animation.effect, combo.activity.openDirection,
                                         static_cast<DWORD>(animation.milliseconds), 0);
        if (shown) combo.Port().Relayout();
    }
    if (!shown) {
        SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // The list was laid out while hidden, and its scroll bars would wait for a reason to paint.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    SetCapture(combo.EditWindow());
    combo.activity.open = true;

    const bool showsCommitted = GetWindowTextLengthA(combo.EditWindow()) > 0 || combo.settings.IsList();
    if (showsCommitted && !combo.committed.IsEmpty()) {
        if (const int row = combo.Rows().FindDisplayRow(combo.committed); row > 0) {
            combo.Port().Perform(msg::SetTopRow, row);
            combo.Port().Perform(msg::SetCurrentRow, row);
        } else {
            combo.Refresh().InvalidateData(combo.committed);
        }
    } else {
        combo.Item().ShowTopWithoutCurrentRow();
    }
    combo.Port().Perform(msg::AutoSizeColumn, combo.State().autoSizedColumn);
    combo.Redraw();
    if (combo.settings.rowTracking) combo.activity.ignoreFirstMove = true;
    combo.Deferred().Post(msg::FireOpenState, OpenState::Opened);
}

void ComboDropDown::Close(bool releaseCapture) {
    VtlCombo& combo = combo_;
    if (!combo.activity.open || combo.IsDesignTime() || combo.settings.IsSimple()) return;
    combo.activity.open = false;
    if (const HWND list = combo.ListWindow()) {
        const AnimationSettings& animation = combo.State().animation;
        const bool animated = animation.effect != 0 && animation.closing != 0 &&
                              AnimateWindowByConstants(list, animation.effect, combo.activity.openDirection,
                                                       static_cast<DWORD>(animation.milliseconds), animation.closing);
        if (!animated) ShowWindow(list, SW_HIDE);
        if (GetFocus() == list) SetFocus(combo.EditWindow());
    }
    combo.activity.buttonPressed = false;
    if (releaseCapture && GetCapture() == combo.EditWindow()) ReleaseCapture();
    combo.Redraw();
    combo.Deferred().Post(msg::FireOpenState, OpenState::Closed);
}

ComboHit ComboDropDown::HitTest(POINT editPoint) const {
    const HWND edit = combo_.EditWindow();
    const POINT screen = ToScreen(edit, editPoint);
    if (InClient(edit, screen)) return ComboHit::Edit;
    if (!combo_.settings.IsSimple() && InClient(combo_.HostWindow(), screen)) return ComboHit::Control;
    const HWND list = combo_.ListWindow();
    if (!InWindow(list, screen)) return ComboHit::Outside;
    // Each split has bars of its own.
    const GridPort& port = combo_.Port();
    const int splits = port.Perform(msg::GetSplitCount);
    const int current = port.Perform(msg::GetAddressedSplit);
    bool onBar = false;
    for (int split = 1; split <= splits && !onBar; ++split) {
        port.Perform(msg::AddressSplit, split);
        onBar = ScrollBarAt(port, screen).first != nullptr;
    }
    port.Perform(msg::AddressSplit, current);
    return onBar ? ComboHit::ListScrollBar : ComboHit::List;
}

void ComboDropDown::TrackScrollBar(POINT editPoint) const {
    const POINT screen = ToScreen(combo_.EditWindow(), editPoint);
    const GridPort& port = combo_.Port();
    const int splits = port.Perform(msg::GetSplitCount);
    const int current = port.Perform(msg::GetAddressedSplit);
    std::pair<HWND, LRESULT> bar{};
    for (int split = 1; split <= splits && !bar.first; ++split) {
        port.Perform(msg::AddressSplit, split);
        bar = ScrollBarAt(port, screen);
    }
    port.Perform(msg::AddressSplit, current);
    if (!bar.first) return;

    const auto alive = combo_.KeepAlive();
    ReleaseCapture();
    SendMessageA(bar.first, WM_NCLBUTTONDOWN, static_cast<WPARAM>(bar.second), MAKELPARAM(screen.x, screen.y));
    // The bar tracks the mouse in a loop of its own, which may have ended already.
    for (MSG message; GetCapture() != nullptr;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (alive->Window() && combo_.activity.open) SetCapture(combo_.EditWindow());
}

}  // namespace vtl
