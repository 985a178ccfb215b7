// The editor window's procedure, and its handling of the focus, the mouse and the owner's own changes.

#include "splits/editors/editor_input.h"

#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "grid/api/messages.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

LRESULT RouteEditorMessage(CellEditor& editor, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = editor.Window();
    if (message == WM_DESTROY) {
        editor.Detach();
        return SendMessageA(window, message, wParam, lParam);
    }
    Grid* const grid = Grid::FromWindow(FindEditorHost(window));
    if (!grid) return editor.CallSavedProc(message, wParam, lParam);
    const Grid::Call call{*grid};
    Split& split = grid->CurrentSplit();
    // An editor that is being made or released is nobody's.
    if (split.Editing().Editor() != &editor) return editor.CallSavedProc(message, wParam, lParam);
    return EditorInput{split, editor, message, wParam, lParam}.Handle();
}

}  // namespace

LRESULT CALLBACK EditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardOr<LRESULT>(0, [&] {
        CellEditor* const editor = CellEditor::FromWindow(window);
        return editor ? RouteEditorMessage(*editor, message, wParam, lParam)
                      : DefWindowProcA(window, message, wParam, lParam);
    });
}

EditorInput::EditorInput(Split& split, CellEditor& editor, UINT message, WPARAM wParam, LPARAM lParam)
    : grid_(split.OwnerGrid()),
      split_(split),
      editing_(split.Editing()),
      list_(split.DropDown()),
      editor_(editor),
      message_(message),
      wParam_(wParam),
      lParam_(lParam) {}

LRESULT EditorInput::Handle() {
    switch (message_) {
        case WM_CHAR:
        case WM_IME_CHAR:
        case msg::FirstCharacter.number: return OnTyped();
        case WM_IME_STARTCOMPOSITION: TakeSnapshot(); return PassOn();
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: return OnKey();
        case WM_SYSCHAR: return OwnerPassesBack() ? PassOn() : 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: return OnFocusChange();
        case WM_MOUSEWHEEL: return OnWheel();
        case WM_CUT:
        case WM_CLEAR:
        case WM_PASTE: return OnClipboardChange();
        case WM_PAINT: return OnPaint();
        case EM_SETMODIFY: return OnSetModify();
        case EM_REPLACESEL: return OnOutsideChange();
        default: return IsClientMouseMessage(message_) ? OnMouse() : PassOn();
    }
}

bool EditorInput::IsReleased() const { return editing_.Editor() != &editor_; }

LRESULT EditorInput::PassOn() const { return editor_.CallSavedProc(message_, wParam_, lParam_); }

bool EditorInput::IsLockedEdit() const { return editing_.IsEditing() && !editing_.IsCurrentCellEditable(); }

bool EditorInput::AdmitChange(int key) const { return !IsReleased() && editing_.AdmitChange(key) && !IsReleased(); }

bool EditorInput::HasFormatObject() const { return split_.Columns().GetFormatObject(split_.current.column); }

bool EditorInput::OwnerPassesBack() {
    LRESULT answer = 0;
    if (!IsClientMouseMessage(message_))
        return grid_.Owner().SendSelfEx(message_, wParam_, lParam_, answer) && !IsReleased();
    POINT at = PointFromLParam(lParam_);
    MapWindowPoints(editor_.Window(), grid_.Window(), &at, 1);
    LPARAM inGrid = PointToLParam(at);
    return grid_.Owner().SendSelfEx(message_, wParam_, inGrid, answer) && !IsReleased();
}

// For the owner, the editor's focus is the grid's.
LRESULT EditorInput::OnFocusChange() {
    if (reinterpret_cast<HWND>(wParam_) != grid_.Window()) grid_.OwnWindow().Deliver(message_, wParam_, lParam_);
    return PassOn();
}

LRESULT EditorInput::OnPaint() {
    const LRESULT answer = PassOn();
    if (GetFocus() == editor_.Window()) editing_.DrawEditorFrame(reinterpret_cast<HDC>(wParam_));
    return answer;
}

// With an lParam the message comes from the owner, which begins or cancels an edit by it.
LRESULT EditorInput::OnSetModify() {
    const bool fromOwner = std::exchange(lParam_, 0) != 0;
    if (!fromOwner || grid_.options.editorOwnerWord == 0) return PassOn();
    if (wParam_) return OnOutsideChange();
    if (editing_.IsEditing()) {
        editing_.EndEdit(true);
    } else {
        grid_.OwnWindow().Send(msg::EditEnded, EditResult::EscapeOutsideEdit);
    }
    return 0;
}

LRESULT EditorInput::OnOutsideChange() {
    if (grid_.options.editorOwnerWord <= 0) return PassOn();
    return !IsLockedEdit() && AdmitChange(0) ? PassOn() : 0;
}

LRESULT EditorInput::OnMouse() {
    if (message_ != WM_MOUSEMOVE) grid_.Tips().HideCellTip();
    if (!OwnerPassesBack()) return 0;
    switch (message_) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: return OnLeftButton();
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return OnRightButton();
        default: return PassOn();
    }
}

LRESULT EditorInput::OnWheel() {
    grid_.Tips().HideCellTip();
    const HWND list = list_.GetVisibleDropDown();
    return WindowTarget{list ? list : grid_.Window()}.Deliver(message_, wParam_, lParam_);
}

LRESULT EditorInput::OnLeftButton() {
    if (IsLockedEdit()) {
        if (message_ == WM_LBUTTONDOWN) editing_.SignalRefusal();
        return 0;
    }
    const bool exposes = message_ == WM_LBUTTONUP || (message_ == WM_LBUTTONDOWN && editor_.GetExternalEditor());
    if (exposes && editor_.Window()) {
        InvalidateRect(editor_.Window(), nullptr, FALSE);
        if (grid_.options.exposeCellMode != ExposeCellMode::Never) grid_.OwnWindow().Send(msg::ShowCurrentCell);
    }
    return PassOn();
}

// The context menu offers what the read-only state allows.
LRESULT EditorInput::OnRightButton() {
    if (grid_.options.editorSwallowsRightButton) return 0;
    editor_.CallSavedProc(EM_SETREADONLY, !editing_.IsCurrentCellEditable(), 0);
    return PassOn();
}

}  // namespace vtl
