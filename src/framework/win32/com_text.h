#pragma once

#include <string_view>

#include "framework/util/rc_string.h"
#include "framework/win32/bstr.h"

namespace vtl {

/// The registry form, with braces.
RcString GuidToString(REFGUID guid);
/// The clipboard format that is named by the GUID's text.
CLIPFORMAT RegisterGuidClipboardFormat(REFGUID guid);
/// A copy in task memory, for a COM caller to free; null when there is no memory.
[[nodiscard]] wchar_t* TaskMemDupW(const wchar_t* text);
/// A null text gives a null BSTR.
Bstr AnsiToBstr(const char* text);
/// A window's whole text, read as UTF-16 so that no character is lost to the code page.
RcString WindowTextOf(HWND window);

/// Frees the texts and zeroes the record.
void ClearExcepInfo(EXCEPINFO& info);

/// Owns the texts of an EXCEPINFO.
struct ExcepInfo : EXCEPINFO {
    ExcepInfo() : EXCEPINFO{} {}
    ExcepInfo(const ExcepInfo&) = delete;
    ExcepInfo& operator=(const ExcepInfo&) = delete;
    ~ExcepInfo() { ClearExcepInfo(*this); }
};

}  // namespace vtl
