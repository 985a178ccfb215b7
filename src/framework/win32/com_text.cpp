#include "framework/win32/com_text.h"

#include <cstring>
#include <cwchar>

#include "framework/win32/task_memory.h"

namespace vtl {

RcString GuidToString(REFGUID guid) {
    TaskMemory<wchar_t> text;
    return SUCCEEDED(StringFromIID(guid, text.Put())) ? RcString::FromWide(text.Get()) : RcString();
}

RcString WindowTextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    RcString result;
    result.AssignWide(text.c_str());
    return result;
}

CLIPFORMAT RegisterGuidClipboardFormat(REFGUID guid) {
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(GuidToString(guid).Text()));
}

wchar_t* TaskMemDupW(const wchar_t* text) {
    const size_t size = (std::wcslen(text) + 1) * sizeof *text;
    void* copy = TaskMemAlloc(size);
    return copy ? static_cast<wchar_t*>(std::memcpy(copy, text, size)) : nullptr;
}

Bstr AnsiToBstr(const char* text) { return text ? Bstr(text) : Bstr(); }

void ClearExcepInfo(EXCEPINFO& info) {
    for (const BSTR text : {info.bstrSource, info.bstrDescription, info.bstrHelpFile}) SysFreeString(text);
    info = {};
}

}  // namespace vtl
