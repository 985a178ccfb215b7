// The keys that reach an editor's window: which move the current cell, which the open list, and which stay.

#include "grid/input/split_keyboard.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/cell_editor.h"
#include "splits/editors/editor_input.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The answer to an Enter that leaves the current cell where it is.
constexpr LRESULT StayedInCell = -1;

bool IsListKey(int key) {
    return key == VK_RETURN || key == VK_UP || key == VK_DOWN || key == VK_NEXT || key == VK_PRIOR;
}

}  // namespace

LRESULT EditorInput::OnKey() {
    grid_.Tips().HideCellTip();
    const bool switchesTasks = message_ == WM_SYSKEYDOWN && wParam_ == VK_TAB;
    if (!switchesTasks && !OwnerPassesBack()) return 0;
    if (message_ == WM_KEYDOWN) return OnKeyDown();
    return message_ == WM_SYSKEYDOWN ? OnSystemKeyDown() : PassOn();
}

LRESULT EditorInput::OnSystemKeyDown() {
    return split_.Keyboard().OnKey(static_cast<int>(wParam_), lParam_, true) ? 0 : PassOn();
}

LRESULT EditorInput::OnKeyDown() {
    const int key = static_cast<int>(wParam_);
    if (IsListKey(key) && !(HIWORD(lParam_) & KF_ALTDOWN) && list_.IsDropDownVisible()) {
        list_.DropDownKey(key, lParam_);
        if (key != VK_RETURN || IsReleased()) return 0;
    }
    // Its character follows, and cancels the edit.
    if (key == VK_ESCAPE) return 0;
    if (key == VK_INSERT) {
        grid_.options.insertMode = !grid_.options.insertMode;
        return PassOn();
    }
    if (key != VK_TAB && split_.Keyboard().EditorKeepsKey(editor_.Window(), key)) return PassOn();
    if (split_.Keyboard().OnKey(key, 0, false)) return AfterMoveKey(key);
    if (key != VK_DELETE) return PassOn();
    return !split_.Columns().IsDropDownList(split_.current.column) && AdmitChange(VK_DELETE) ? PassOn() : 0;
}

// The move may have taken the editor away, and with it the window that the key's character was queued for.
LRESULT EditorInput::AfterMoveKey(int key) {
    if (key != VK_RETURN && key != VK_TAB) return 0;
    list_.CloseDropDown(true);
    grid_.OwnWindow().Deliver(WM_CHAR, wParam_, lParam_);
    return key == VK_RETURN && grid_.options.keyOption == EnterDirection::None ? StayedInCell : 0;
}

}  // namespace vtl
