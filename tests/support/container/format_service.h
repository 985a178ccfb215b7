#pragma once

#include "framework/win32/com_object.h"

namespace vtl::test {

// A Basic host's services, declared here as a container would declare them for itself.

struct HostObjects : IUnknown {
    STDMETHOD(GetHostObject)(REFIID iid, void** object, DWORD reserved) = 0;
};

struct ValueFormatter : IUnknown {
    STDMETHOD(Format)
    (VARIANT* value, BSTR format, void* buffer, USHORT capacity, LCID locale, SHORT firstDay, USHORT firstWeek,
     USHORT* length) = 0;
};

}  // namespace vtl::test

__CRT_UUID_DECL(vtl::test::HostObjects, 0x91733A60, 0x3F4C, 0x101B, 0xA3, 0xF6, 0x00, 0xAA, 0x00, 0x34, 0xE4, 0xE9)
__CRT_UUID_DECL(vtl::test::ValueFormatter, 0x9849FD60, 0x3768, 0x101B, 0x8D, 0x72, 0xAE, 0x61, 0x64, 0xFF, 0xE3, 0xCF)

namespace vtl::test {

/// Formats as Basic's Format function does.
struct FormatService : ComObject<ValueFormatter> {
    STDMETHODIMP Format(VARIANT* value, BSTR format, void* buffer, USHORT capacity, LCID locale, SHORT firstDay,
                        USHORT firstWeek, USHORT* length) override;
};

}  // namespace vtl::test
