#pragma once

#include <string>

#include "framework/win32/bstr.h"
#include "framework/win32/platform.h"

namespace vtl {

inline constexpr wchar_t ServerFile[] = L"vtll7.dll";

/// The server's file, mapped for its resources alone for the rest of the run.
inline HMODULE ServerResources() {
    static const HMODULE module = LoadLibraryExW(ServerFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

inline std::string ServerString(UINT id) {
    char text[256];
    return std::string(text, LoadStringA(ServerResources(), id, text, sizeof text));
}

/// The sentence that a browser of the type library gets from the server for a help-string context.
inline std::string DocumentationOf(DWORD helpStringContext) {
    using Entry = HRESULT(WINAPI*)(ITypeLib*, ITypeInfo*, LCID, DWORD, BSTR*);
    static const HMODULE module = LoadLibraryW(ServerFile);
    const auto entry =
        reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module, "DLLGetDocumentation")));
    BSTR text = nullptr;
    if (!entry || FAILED(entry(nullptr, nullptr, 0, helpStringContext, &text))) return "(no sentence)";
    const Bstr sentence = Bstr::Adopt(text);
    return sentence.Ansi();
}

}  // namespace vtl
