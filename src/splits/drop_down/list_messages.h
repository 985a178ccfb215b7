#pragma once

#include <optional>
#include <string>

#include "framework/win32/platform.h"

// The list-box messages, for any window that answers them. An index of LB_ERR is no item.

namespace vtl {

inline int ListAsk(HWND list, UINT message, int index = 0) {
    return static_cast<int>(SendMessageA(list, message, static_cast<WPARAM>(index), 0));
}

inline int ListGetSelection(HWND list) { return ListAsk(list, LB_GETCURSEL); }

inline int ListGetTextLength(HWND list, int index) { return ListAsk(list, LB_GETTEXTLEN, index); }

inline std::optional<std::string> ListGetText(HWND list, int index) {
    const int length = index < 0 ? LB_ERR : ListGetTextLength(list, index);
    if (length < 0) return std::nullopt;
    std::string text(length, '\0');
    if (SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data())) == LB_ERR) return std::nullopt;
    return text.c_str();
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
