#include "splits/drop_down/list_frame.h"

#include <algorithm>

#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/control_ids.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "grid/window/owner_link.h"
#include "grid/window/window_procedures.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/drop_down/list_messages.h"
#include "splits/mouse/split_mouse.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr char FrameClass[] = "ListBorder";
constexpr int InitialExtent = 200;

HWND CreatePart(DWORD extendedStyle, const char* className, DWORD style, HWND parent, int extent, INT_PTR id) {
    return CreateWindowExA(extendedStyle, className, nullptr, WS_CHILD | style, 0, 0, extent, extent, parent,
                           reinterpret_cast<HMENU>(id), Resources().module, nullptr);
}

bool IsForListBox(UINT message) {
    return (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) ||
           (message >= LB_SETLOCALE && message <= LB_ITEMFROMPOINT) || message == WM_KEYDOWN ||
           message == WM_MOUSEWHEEL;
}

/// Serves the window that holds the capture until it lets go; false when the messages end first.
bool PumpWhileCaptured() {
    while (const HWND holder = GetCapture()) {
        MSG message{};
        const BOOL fetched = GetMessageA(&message, holder, 0, 0);
        if (fetched == 0) PostQuitMessage(static_cast<int>(message.wParam));
        if (fetched <= 0) return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

}  // namespace

// Registering the class a second time fails, harmlessly.
void ListFrame::RegisterListBorderClass() {
    const WNDCLASSA description{.lpfnWndProc = ListBorderWindowProc,
                                .cbWndExtra = sizeof(void*),
                                .hInstance = Resources().module,
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .lpszClassName = FrameClass};
    RegisterClassA(&description);
}

void UnregisterListBorderClass(HINSTANCE module) { UnregisterClassA(FrameClass, module); }

ListFrame::ListFrame(Split& split, SharedFont font, bool sorted) : split_(split), font_(std::move(font)) {
    RegisterListBorderClass();
    frame_ = OwnedWindow{CreatePart(WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY, FrameClass, WS_BORDER, GetDesktopWindow(),
                                    InitialExtent, control_id::DropDownListBox)};
    if (!frame_) return;
    const DWORD reading = split.IsRightToLeft() ? WS_EX_RIGHT | WS_EX_RTLREADING : 0;
    const DWORD listStyle = WS_VISIBLE | LBS_COMBOBOX | LBS_HASSTRINGS | LBS_NOTIFY | (sorted ? LBS_SORT : 0);
    listBox_ = CreatePart(WS_EX_TOPMOST | reading, "COMBOLBOX", listStyle, Window(), InitialExtent,
                          control_id::DropDownListBox);
    scrollBar_ = CreatePart(WS_EX_TOPMOST, "SCROLLBAR", WS_VISIBLE | SBS_VERT, Window(), 0, 0);
    SetWindowObject(Window(), this);
    if (!listBox_ || !scrollBar_) Destroy();
}

void ListFrame::Destroy() {
    if (frame_) SetWindowObject(Window(), nullptr);
    listBox_ = scrollBar_ = nullptr;
    frame_.Clear();
}

SIZE ListFrame::Fill(const std::vector<Item>& items) {
    const HFONT font = font_ ? font_->Handle() : nullptr;
    SendMessageA(listBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const WindowDC dc{listBox_};
    const SelectedObject selected{dc.Get(), font};
    LONG widest = 0;
    for (const Item& item : items) {
        SIZE extent{};
        GetTextExtentPoint32A(dc.Get(), item.label.c_str(), static_cast<int>(item.label.size()), &extent);
        widest = std::max(widest, extent.cx);
        const LRESULT index = SendMessageA(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.label.c_str()));
        if (index < 0) break;
        SendMessageA(listBox_, LB_SETITEMDATA, index, static_cast<LPARAM>(texts_.size()));
        texts_.push_back(item.text);
    }
    const FontMetrics metrics = MeasureFont(font);
    return {widest + split_.VBarWidth() + 2 * metrics.averageWidth, metrics.lineHeight};
}

const std::string* ListFrame::TextOf(int index) const {
    if (index < 0 || index >= ListAsk(listBox_, LB_GETCOUNT)) return nullptr;
    const auto number = static_cast<std::size_t>(ListAsk(listBox_, LB_GETITEMDATA, index));
    return number < texts_.size() ? &texts_[number] : nullptr;
}

int ListFrame::IndexOfText(std::string_view text) const {
    const int count = ListAsk(listBox_, LB_GETCOUNT);
    for (int index = 0; index < count; ++index) {
        if (const std::string* const own = TextOf(index); own && *own == text) return index;
    }
    return LB_ERR;
}

void ListFrame::Arrange(SIZE size, int visibleItems) {
    visibleItems_ = visibleItems;
    if (std::cmp_greater_equal(visibleItems, texts_.size())) {
        MoveWindow(listBox_, 0, 0, size.cx, size.cy, TRUE);
        return;
    }
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const bool mirrored = split_.IsRightToLeft();
    // The bar lies inside the frame's border, or its far edge and its lower arrow would be cut.
    const SIZE inside{size.cx - 2 * GetSystemMetrics(SM_CXBORDER), size.cy - 2 * GetSystemMetrics(SM_CYBORDER)};
    MoveWindow(scrollBar_, mirrored ? 0 : inside.cx - barWidth, 0, barWidth, inside.cy, TRUE);
    MoveWindow(listBox_, mirrored ? barWidth : 0, 0, inside.cx - barWidth, size.cy, TRUE);
}

void ListFrame::InitializeScrollBar() {
    if (std::cmp_greater_equal(visibleItems_, texts_.size())) return;
    const SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                          .fMask = SIF_ALL,
                          .nMax = static_cast<int>(texts_.size()) - 1,
                          .nPage = static_cast<UINT>(visibleItems_),
                          .nPos = ListAsk(listBox_, LB_GETTOPINDEX)};
    SetScrollInfo(scrollBar_, SB_CTL, &info, TRUE);
}

LRESULT CALLBACK ListFrame::ListBorderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardOr<LRESULT>(0, [&] {
        ListFrame* const frame = WindowObject<ListFrame>(window);
        if (!frame) return DefWindowProcA(window, message, wParam, lParam);
        const Grid::Call call{frame->split_.OwnerGrid()};
        return frame->HandleMessage(window, message, wParam, lParam);
    });
}

LRESULT ListFrame::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsForListBox(message)) return PassToListBox(message, wParam, lParam);
    if (message == WM_CTLCOLORLISTBOX) return split_.OwnerGrid().OwnWindow().Deliver(message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) {
        OnButtonDown(wParam, PointFromLParam(lParam));
        return TRUE;
    }
    if (message == WM_VSCROLL) PassToListBox(LB_SETTOPINDEX, TopAfterScroll(wParam), 0);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ListFrame::PassToListBox(UINT message, WPARAM wParam, LPARAM lParam) {
    // A list box hands the wheel turns that it has no use for back to its parent.
    if (message == WM_MOUSEWHEEL && passingOn_) return 0;
    const ScopedValue passing{passingOn_, true};
    const LRESULT answer = SendMessageA(listBox_, message, wParam, lParam);
    SetScrollPos(scrollBar_, SB_CTL, ListAsk(listBox_, LB_GETTOPINDEX), TRUE);
    return answer;
}

int ListFrame::TopAfterScroll(WPARAM request) const {
    const int top = ListAsk(listBox_, LB_GETTOPINDEX);
    const int last = std::max(ListAsk(listBox_, LB_GETCOUNT) - visibleItems_, 0);
    switch (LOWORD(request)) {
        case SB_LINEUP: return std::max(top - 1, 0);
        case SB_LINEDOWN: return top < last ? top + 1 : top;
        case SB_PAGEUP: return std::max(top - visibleItems_, 0);
        case SB_PAGEDOWN: return std::min(top + visibleItems_, last);
        case SB_THUMBPOSITION: return HIWORD(request);
        case SB_TOP: return 0;
        case SB_BOTTOM: return last;
        default: return top;
    }
}

void ListFrame::OnButtonDown(WPARAM keys, POINT at) {
    if (!ClientHolds(Window(), at)) return ClickOutside(keys, MapPoint(at, Window(), nullptr));
    const POINT onBar = MapPoint(at, Window(), scrollBar_);
    if (ClientHolds(scrollBar_, onBar)) return TrackScrollBar(keys, onBar);
    ClickItem(MapPoint(at, Window(), listBox_));
}

void ListFrame::ClickOutside(WPARAM keys, POINT onScreen) {
    const HWND grid = split_.Window();
    if (WindowFromPoint(onScreen) != grid) return split_.DropDown().CloseDropDown(true);
    const POINT at = MapPoint(onScreen, nullptr, grid);
    const LPARAM packed = PointToLParam(at);
    if (split_.Mouse().IsOnCellButton(at.x, at.y)) {
        SendMessageA(grid, WM_LBUTTONDOWN, keys, packed);
        return;
    }
    split_.DropDown().CloseDropDown(true);
    if (split_.IsGone()) return;
    UpdateWindow(grid);
    PostMessageA(grid, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(grid), 0);
    PostMessageA(grid, WM_LBUTTONDOWN, keys, packed);
}

void ListFrame::TrackScrollBar(WPARAM keys, POINT at) {
    ReleaseCapture();
    SendMessageA(scrollBar_, WM_LBUTTONDOWN, keys, PointToLParam(at));
    if (PumpWhileCaptured() && IsWindowVisible(Window())) SetCapture(Window());
}

void ListFrame::ClickItem(POINT at) {
    const int count = ListAsk(listBox_, LB_GETCOUNT);
    for (int index = ListAsk(listBox_, LB_GETTOPINDEX); index < count; ++index) {
        RECT item{};
        if (SendMessageA(listBox_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR) return;
        if (Contains(item, at)) return split_.DropDown().AcceptListSelection(Window(), index);
    }
}

}  // namespace vtl
