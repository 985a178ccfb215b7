#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/win32/platform.h"

// The list-box messages, for any window that answers them. An index of LB_ERR is no item.

namespace vtl {

inline int ListAsk(HWND list, UINT message, int index = 0) {
    return static_cast<int>(SendMessageA(list, message, static_cast<WPARAM>(index), 0));
}

inline int ListGetSelection(HWND list) { return ListAsk(list, LB_GETCURSEL); }

inline int ListGetTextLength(HWND list, int index) { return ListAsk(list, LB_GETTEXTLEN, index); }

/// An item's text. LB_GETTEXT gives the window no size to write within, and a window that we did not write may count
/// its item short, so the buffer has room to spare beyond what the window reports; an answer that claims more than the
/// buffer holds is refused, and what is read stops at the buffer's end.
inline std::optional<std::string> ListGetText(HWND list, int index) {
    constexpr int LeastRoom = 1024;
    constexpr int MostLength = 0x10000;
    const int length = index < 0 ? LB_ERR : ListGetTextLength(list, index);
    if (length < 0 || length > MostLength) return std::nullopt;
    std::vector<char> buffer(static_cast<std::size_t>(std::max(2 * length + 2, LeastRoom)), '\0');
    const LRESULT written = SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
    if (written < 0 || std::cmp_greater_equal(written, buffer.size())) return std::nullopt;
    buffer.back() = '\0';
    return std::string(buffer.data());
}

/// The next item that begins with the text, whatever its case; the search wraps around.
inline int ListFindPrefix(HWND list, int after, const std::string& text) {
    const auto address = reinterpret_cast<LPARAM>(text.c_str());
    return static_cast<int>(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(after), address));
}

/// Selects the first item that begins with the text, if there is one.
inline int ListSelectPrefix(HWND list, const std::string& text) {
    const auto address = reinterpret_cast<LPARAM>(text.c_str());
    return static_cast<int>(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(LB_ERR), address));
}

}  // namespace vtl
