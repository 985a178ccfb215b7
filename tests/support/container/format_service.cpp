/*
 * Formats a value with the OLE Automation function VarFormat and copies the text into the caller's
 * buffer.
 */
#include "support/container/format_service.h"

#include "framework/win32/bstr.h"
#include "framework/win32/guard.h"

namespace vtl::test {

HRESULT FormatService::Format(VARIANT* value, BSTR format, void* buffer, USHORT capacity, LCID, SHORT firstDay,
                              USHORT firstWeek, USHORT* length) {
    Bstr text;
    VTL_RETURN_IF_FAILED(VarFormat(value, format, firstDay, firstWeek, 0, text.Put()));
    // The `>=` keeps room for the terminator: with a capacity of 8, seven characters fit and eight
    // are refused.
    if (text.View().size() >= capacity) return DISP_E_BUFFERTOOSMALL;
    auto* characters = static_cast<wchar_t*>(buffer);
    const size_t count = text.View().copy(characters, capacity);
    characters[count] = L'\0';
    if (length) *length = static_cast<USHORT>(count);
    return S_OK;
}

}  // namespace vtl::test
