#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Split;

/// The list under the current cell: the split's own list of value items, or the column's lookup window.
class DropDownList {
public:
    explicit DropDownList(Split& split) : split_(split) {}

    /// The window that answers list-box messages for the open list; null when none is open.
    HWND GetVisibleDropDown() const;
    bool IsDropDownVisible() const { return GetVisibleDropDown() != nullptr; }
    /// The windows of the split's own list; null before it is first opened.
    HWND FrameWindow() const { return frame_; }
    HWND ListBoxWindow() const { return listBox_; }
    /// The lookup window that is open, if one is.
    HWND ExternalWindow() const { return external_; }
    /// -1 when nothing was selected.
    int SelectionAtOpening() const { return selectionAtOpening_; }

    void OpenDropDown();
    void CloseDropDown(bool restoreFocus);
    /// Takes an item of the list as the cell's new text, and closes the list.
    void AcceptListSelection(HWND list, int index);
    /// Accepts the item that is selected in the open list; false when there is none.
    bool AcceptCurrentItem() {
        const HWND list = GetVisibleDropDown();
        const int index = list ? static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)) : LB_ERR;
        if (index != LB_ERR) AcceptListSelection(list, index);
        return index != LB_ERR;
    }
    /// Destroys the split's own list and forgets the lookup window.
    void DestroyWindows();

private:
    Split& split_;
    HWND frame_ = nullptr;
    HWND listBox_ = nullptr;
    HWND external_ = nullptr;
    int selectionAtOpening_ = -1;
};

}  // namespace vtl
