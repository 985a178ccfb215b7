#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// A selection bound that lies past the end of any edit box's text: EM_SETSEL stops it at the end.
inline constexpr int EndOfText = 0x7FFF;

struct EditSelection {
    DWORD start = 0;
    DWORD end = 0;
};

/// Both ends whole: the packed answer of EM_GETSEL keeps 16 bits of each, and a box may hold more characters.
inline EditSelection EditSelectionOf(HWND edit) {
    EditSelection ends;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&ends.start), reinterpret_cast<LPARAM>(&ends.end));
    return ends;
}

}  // namespace vtl
