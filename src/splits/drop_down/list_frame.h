#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/unique_handle.h"
#include "grid/style/font_cache.h"

namespace vtl {

class Split;

/// The windows of a split's own drop-down list: a frame on the desktop that holds a list box and a scroll bar. The
/// frame answers the list-box messages and, as it has the mouse capture, takes every click for them.
class ListFrame {
public:
    struct Item {
        std::string label;
        /// What the editor gets for it.
        std::string text;
    };

    ListFrame(Split& split, SharedFont font, bool sorted);
    ~ListFrame() { Destroy(); }
    ListFrame(const ListFrame&) = delete;
    ListFrame& operator=(const ListFrame&) = delete;

    /// All are null when the windows could not be made, and once they are destroyed.
    HWND Window() const { return frame_.Get(); }
    HWND ListBox() const { return listBox_; }
    void Destroy();

    /// Answers the size that one item needs: the width of the widest, with room for a scroll bar.
    SIZE Fill(const std::vector<Item>& items);
    /// Null when there is no such item.
    const std::string* TextOf(int index) const;
    /// The first item that gives the editor exactly this text; LB_ERR when none does.
    int IndexOfText(std::string_view text) const;
    void Arrange(SIZE size, int visibleItems);
    void InitializeScrollBar();

private:
    static LRESULT CALLBACK ListBorderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void RegisterListBorderClass();
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PassToListBox(UINT message, WPARAM wParam, LPARAM lParam);
    int TopAfterScroll(WPARAM request) const;
    void OnButtonDown(WPARAM keys, POINT at);
    void ClickOutside(WPARAM keys, POINT onScreen);
    void TrackScrollBar(WPARAM keys, POINT at);
    void ClickItem(POINT at);

    Split& split_;
    SharedFont font_;
    OwnedWindow frame_;
    HWND listBox_ = nullptr;
    HWND scrollBar_ = nullptr;
    /// By the number that each item of the list box carries.
    std::vector<std::string> texts_;
    int visibleItems_ = 0;
    bool passingOn_ = false;
};

void UnregisterListBorderClass(HINSTANCE module);

}  // namespace vtl
