#include "framework/win32/bstr.h"

#include <new>

#include "framework/win32/text.h"

namespace vtl {
namespace {

BSTR Allocated(BSTR text) {
    if (!text) throw std::bad_alloc();
    return text;
}

}  // namespace

Bstr::Bstr(std::wstring_view text) : text_(Allocated(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))) {}

Bstr::Bstr(std::string_view text) : Bstr(ToWide(text)) {}

Bstr::Bstr(const Bstr& other) {
    if (other.text_) *this = FromBytes(other.text_, SysStringByteLen(other.text_));
}

Bstr Bstr::Adopt(BSTR text) {
    Bstr adopted;
    adopted.text_ = text;
    return adopted;
}

Bstr Bstr::FromBytes(const void* bytes, size_t size) {
    return Adopt(Allocated(SysAllocStringByteLen(static_cast<const char*>(bytes), static_cast<UINT>(size))));
}

std::string Bstr::Ansi() const { return ToAnsi(View()); }

}  // namespace vtl
