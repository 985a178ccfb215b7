#pragma once

#include <string>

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

}  // namespace vtl
