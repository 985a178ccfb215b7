// The system's messages about the focus, the mouse, the scroll bars and the child windows of a split.

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/external_editor.h"
#include "grid/api/messages.h"
#include "grid/input/input_source.h"
#include "grid/input/mouse_capture.h"
#include "grid/input/mouse_router.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_styler.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_host.h"
#include "splits/grouping/group_outline.h"
#include "splits/messages/split_routers.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr GridMessage<void(HWND, Unused)> FocusGained{WM_SETFOCUS};
constexpr GridMessage<void(HWND, Unused)> FocusLost{WM_KILLFOCUS};
constexpr GridMessage<bool(Unused, Unused)> ChooseCursor{WM_SETCURSOR};
constexpr GridMessage<void(WPARAM, LPARAM)> ChildCommand{WM_COMMAND};
constexpr GridMessage<void(WPARAM, HWND)> HorizontalScroll{WM_HSCROLL};
constexpr GridMessage<void(WPARAM, HWND)> VerticalScroll{WM_VSCROLL};
using ColorRequest = GridMessage<HBRUSH(HDC, HWND)>;
using MouseMessage = GridMessage<void(WPARAM, LPARAM)>;

/// The focus comes back from the grid's editor or list, so for the owner the grid never lost it.
bool ComesFromOwnWindow(const Split& split, HWND previous) {
    if (!previous) return false;
    if (previous != split.OwnerGrid().Editors().EditorWindow() && previous != split.DropDown().GetVisibleDropDown()) {
        return false;
    }
    const CellEditor* editor = split.Editing().Editor();
    const ExternalEditorWrapper* external = editor ? editor->GetExternalEditor() : nullptr;
    return !external || !external->IsExtended();
}

void HandFocusBack(Split& split, HWND previous) {
    if (split.focusReturnGuard == previous) return;
    const ScopedValue guard(split.focusReturnGuard, previous);
    SetFocus(previous);
}

void TakeFocus(Split& split) {
    Grid& grid = split.OwnerGrid();
    // Flat headings show whether the grid is active.
    if (!grid.view.threeD) split.Invalidator().InvalidateRow(rows::Heading);
    if (split.Columns().KeepsEditor(split.current.column)) {
        split.Invalidator().InvalidateCurrentCell();
        split.Editing().SyncEditorFont();
    }
    grid.Capture().ResumeCursorClip();
    split.NotifyOwner(Notification::FocusGained);
    if (split.IsGone()) return;
    grid.Tips().ResumeCellTips();
    split.Outline().CloseExpandObject(true);
}

Handling OnSetFocus(Split& split, HWND previous) {
    if (ComesFromOwnWindow(split, previous)) return Handling::PassOn;
    if (previous != split.Window() && !split.options.holdsCurrentCell) {
        HandFocusBack(split, previous);
        return Handling::Done;
    }
    TakeFocus(split);
    return Handling::PassOn;
}

bool GoesToOwnWindow(const Split& split, HWND next) {
    const HWND editor = split.Editing().EditorWindow();
    return next &&
           (next == editor || (editor && IsChild(editor, next)) || next == split.DropDown().GetVisibleDropDown());
}

void HideExternalEditor(Split& split, HWND next) {
    ExternalEditorWrapper* external = split.Columns().GetFormatObject(split.current.column);
    const CellEditor* editor = split.Editing().Editor();
    if (!external || !editor || editor->Window() == GetParent(next)) return;
    external->Hide();
    split.Invalidator().InvalidateCurrentCell();
}

/// Keeps what was typed into an editor that does not outlast the focus. A filter text is no row's value.
void StoreModifiedText(Split& split) {
    CellEditor* editor = split.Editing().Editor();
    if (!editor || split.current.inFilterBar || split.Columns().KeepsEditor(split.current.column)) return;
    if (!editor->IsModified()) return;

    Grid& grid = split.OwnerGrid();
    const int column = split.Columns().GetColumnNumber(split.current.column);
    const int row = grid.currentRow;
    grid.Owner().StoreCellValue(column, row, CellText::FromText(editor->GetText()));
    if (split.IsGone()) return;
    grid.AllSplits().ForEachOtherSplitInvalidateCell(&split, column, row);
}

Handling OnKillFocus(Split& split, HWND next) {
    if (GoesToOwnWindow(split, next)) return Handling::Done;
    HideExternalEditor(split, next);
    split.OwnerGrid().Capture().SuspendCursorClip();
    if (split.DropDown().IsDropDownVisible()) split.DropDown().CloseDropDown(false);
    // The owner has put up a window of its own while it looks at the edited text.
    if (split.Editing().committing && !split.Editing().commitRefused) return Handling::PassOn;

    StoreModifiedText(split);
    if (!split.IsGone()) split.NotifyOwner(Notification::FocusLost);
    return Handling::PassOn;
}

bool UpdateCursor(Split& split) {
    Grid& grid = split.OwnerGrid();
    const HCURSOR ownersCursor = grid.LoadMousePointer();
    split.Mouse().SetCursorForPoint(ownersCursor != nullptr);
    const POINT pointer = Input().PointerIn(split.Window());
    if (!ownersCursor || grid.PointAt(pointer.x, pointer.y) == Area::Outside) return split.ApplyCursor();
    SetCursor(ownersCursor);
    return true;
}

/// Keeps mouse moves coming while the pointer rests, so that a drag can go on scrolling.
void RepeatMouseMove(const Split& split, WPARAM keys, POINT at) {
    MSG waiting{};
    if (!split.Window() || PeekMessageA(&waiting, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_NOREMOVE)) return;
    HWND target = split.Window();
    // The relay takes the move only where the pointer is over it; elsewhere the split keeps its own.
    if (const HWND relay = split.OwnerGrid().options.mouseTargetWindow) {
        const POINT onRelay = MapPoint(at, split.Window(), relay);
        if (ClientHolds(relay, onRelay)) {
            target = relay;
            at = onRelay;
        }
    }
    split.OwnerGrid().Mouse().RepeatMove(target, keys, at);
}

void OnMouseMove(Split& split, POINT at, WPARAM keys) {
    Grid& grid = split.OwnerGrid();
    SplitMouse& mouse = split.Mouse();
    mouse.OnMouseMove(at.x, at.y);
    if (mouse.buttonDown && !(keys & MK_LBUTTON) && !split.IsGone()) {
        // The button came up where the grid could not see it.
        grid.Capture().ConfineCursor(nullptr);
        mouse.OnButtonUp(at.x, at.y);
        mouse.buttonDown = false;
    }
    if (split.IsGone()) return;
    if (!mouse.buttonDown) return grid.Tips().Track(at.x, at.y, split);
    const bool scrolls = split.gesture == Gesture::ColumnDrag || split.gesture == Gesture::ColumnSelect;
    if (scrolls && !split.IsMultipleLines()) RepeatMouseMove(split, keys, at);
}

void OnMouse(SplitRouter& router, UINT message, void (*handle)(Split&, POINT, WPARAM keys)) {
    router.On(MouseMessage{message}, [handle](Split& split, WPARAM keys, LPARAM point) {
        handle(split, PointFromLParam(point), keys);
        return Handling::PassOn;
    });
}

void AddMouse(SplitRouter& router) {
    OnMouse(router, WM_MOUSEMOVE, OnMouseMove);
    OnMouse(router, WM_LBUTTONDOWN, [](Split& split, POINT at, WPARAM) {
        split.Mouse().buttonDown = true;
        split.Mouse().OnButtonDown(at.x, at.y);
    });
    OnMouse(router, WM_LBUTTONUP, [](Split& split, POINT at, WPARAM) {
        split.Mouse().buttonDown = false;
        split.Mouse().OnButtonUp(at.x, at.y);
    });
    OnMouse(router, WM_LBUTTONDBLCLK, [](Split& split, POINT at, WPARAM) { split.Mouse().OnDoubleClick(at.x, at.y); });
    router.On(ChooseCursor, [](Split& split) { return UpdateCursor(split) ? std::optional{true} : std::nullopt; });
    router.On(msg::UpdateCursor, UpdateCursor);
    router.On(msg::RedrawDropMarker, [](Split& split) { split.Mouse().RedrawDropMarker(); });
}

/// A scroll, such as the wheel's, moves the cells from under a drag or a sizing line, whose saved pixels and anchor
/// would no longer match the screen: the gesture ends as when the system cancels it, dropping and sizing nothing.
void EndMouseGesture(Split& split) { split.OwnerGrid().Mouse().OnCancelMode(); }

Handling OnHorizontalScroll(Split& split, WPARAM request, HWND bar) {
    if (bar != split.BarWindow(ScrollBar::Horizontal)) return Handling::Done;
    EndMouseGesture(split);
    if (split.IsGone()) return Handling::Done;
    split.Outline().CloseExpandObject(false);
    if (split.Editing().CommitEdit() && !split.IsGone()) split.Scroller().OnColumnScroll(request, bar);
    return Handling::PassOn;
}

Handling OnVerticalScroll(Split& split, WPARAM request, HWND bar) {
    if (bar != split.BarWindow(ScrollBar::Vertical)) return Handling::Done;
    EndMouseGesture(split);
    if (split.IsGone()) return Handling::Done;
    split.Outline().CloseExpandObject(false);
    // The rows of the whole scroll group move, the edited one perhaps among them.
    if (split.OwnerGrid().CurrentSplit().Editing().CommitEdit() && !split.IsGone())
        split.Scroller().OnRowScroll(request, bar);
    return Handling::PassOn;
}

void AddChildWindows(SplitRouter& router) {
    router.On(ChildCommand, [](Split& split, WPARAM command, LPARAM child) {
        split.Editing().OnEditorCommand(command, child);
        return Handling::PassOn;
    });
    for (UINT message = WM_CTLCOLORMSGBOX; message <= WM_CTLCOLORSTATIC; ++message) {
        router.On(ColorRequest{message}, [message](Split& split, HDC dc, HWND child) -> std::optional<HBRUSH> {
            const bool isList = message == WM_CTLCOLORLISTBOX && child == split.DropDown().ListBoxWindow();
            if (!child || (child != split.Editing().EditorWindow() && !isList)) return std::nullopt;
            return split.Styler().PrepareEditorColours(dc);
        });
    }
}

}  // namespace

void AddSplitWindowHandlers(SplitRouters& routers) {
    SplitRouter& router = routers.laidOut;
    router.On(FocusGained, OnSetFocus);
    router.On(FocusLost, OnKillFocus);
    router.On(HorizontalScroll, OnHorizontalScroll);
    router.On(VerticalScroll, OnVerticalScroll);
    AddMouse(router);
    AddChildWindows(router);
}

}  // namespace vtl
