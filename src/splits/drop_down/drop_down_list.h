#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/win32/platform.h"

namespace vtl {

class ListFrame;
class Split;

/// The list under the current cell: the split's own list of value items, or the column's lookup window. While it is
/// open an edit is in progress, and the editor keeps the focus.
class DropDownList {
public:
    explicit DropDownList(Split& split);
    ~DropDownList();

    /// The window that answers list-box messages for the open list; null when none is open.
    HWND GetVisibleDropDown() const;
    bool IsDropDownVisible() const { return GetVisibleDropDown() != nullptr; }
    /// The windows of the split's own list; null before it is first opened.
    HWND FrameWindow() const;
    HWND ListBoxWindow() const;
    /// The lookup window that is open, if one is.
    HWND ExternalWindow() const { return external_; }
    /// -1 when nothing was selected.
    int SelectionAtOpening() const { return selectionAtOpening_; }

    void OpenDropDown();
    void CloseDropDown(bool restoreFocus);
    /// Destroys the split's own list and forgets the lookup window.
    void DestroyWindows();

    /// What the editor gets for an item; nothing when there is no such item.
    std::optional<std::string> GetItemText(HWND list, int index) const;
    void ListSetSelection(HWND list, int index) const;
    /// Takes an item of the list as the cell's new text, and closes the list.
    void AcceptListSelection(HWND list, int index);
    /// Accepts the item that is selected in the open list; false when there is none.
    bool AcceptCurrentItem();

    /// The current column's list follows what is typed.
    bool UsesDropDownSearch() const;
    /// Moves the selection by an arrow or page key, and shows the selected item in the editor.
    void DropDownKey(int key, LPARAM keyData);
    /// True when the list has taken the character, so that the editor must not.
    bool DropDownChar(UINT character);
    /// After a character, completes the editor's text from the selected item.
    void CompleteFromDropDown(UINT character);

private:
    bool StartEdit();
    void OpenExternalDropDown();
    void OpenOwnList();
    void ShowOwnList(SIZE itemSize, int visibleItems);
    void HideOwnList();
    int SelectExactString(const std::string& text);
    std::string EditorText() const;
    void InvalidateRowMarker() const;
    void EditSearchText(UINT character);

    Split& split_;
    std::unique_ptr<ListFrame> frame_;
    HWND external_ = nullptr;
    int selectionAtOpening_ = -1;
    /// The direction that the split's own list was animated in, and is animated in again when it closes.
    int direction_ = 0;
    /// What has been typed into a column that can only pick from its list.
    std::string searchText_;
};

}  // namespace vtl
