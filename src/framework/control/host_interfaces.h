#pragma once

#include "framework/win32/platform.h"

// Interfaces of particular containers, for which the platform has no light header.

namespace vtl {

inline constexpr IID IID_HtmlDocument{0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};
inline constexpr IID IID_IGetVBAObject{0x91733A60, 0x3F4C, 0x101B, {0xA3, 0xF6, 0x00, 0xAA, 0x00, 0x34, 0xE4, 0xE9}};
inline constexpr IID IID_IVBFormat{0x9849FD60, 0x3768, 0x101B, {0x8D, 0x72, 0xAE, 0x61, 0x64, 0xFF, 0xE3, 0xCF}};

/// On a Basic host's client site: hands out the host's services.
struct IGetVBAObject : IUnknown {
    STDMETHOD(GetHostObject)(REFIID iid, void** object, DWORD reserved) = 0;
};

/// The host's own Format function.
struct IVBFormat : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Format(VARIANT* value, BSTR format, void* buffer, USHORT capacity, LCID locale,
                                             SHORT firstDayOfWeek, USHORT firstWeekOfYear, USHORT* length) = 0;
};

}  // namespace vtl
