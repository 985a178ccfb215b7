#pragma once

#include <cstdint>

#include "framework/win32/platform.h"

/// The records of a property-set stream: a header, a table of sections, and the sections. A section is a header, a
/// table of values, and the values, each a type tag and its data padded to four bytes. The dictionary of names comes
/// last, with neither tag nor padding.
namespace vtl::stream_format {

inline constexpr std::uint16_t LittleEndianMark = 0xFFFE;
inline constexpr std::uint32_t Win32Platform = 0x00020000;

struct SetHeader {
    std::uint16_t byteOrder;
    std::uint16_t format;
    std::uint32_t osVersion;
    CLSID classId;
    std::uint32_t sectionCount;
};

struct SectionLocation {
    FMTID format;
    /// Counted from the start of the stream, not of the set, also in a nested set.
    std::uint32_t position;
};

struct SectionHeader {
    std::uint32_t size;
    std::uint32_t valueCount;
};

struct ValueLocation {
    DISPID id;
    /// Counted from the start of the section.
    std::uint32_t offset;
};

static_assert(sizeof(SetHeader) == 28 && sizeof(SectionLocation) == 20);
static_assert(sizeof(SectionHeader) == 8 && sizeof(ValueLocation) == 8);

/// A VARTYPE, or one of the following.
using Tag = std::uint32_t;
/// A length that counts the NUL, then the text in the ANSI code page.
inline constexpr Tag TextTag = VT_LPSTR;
/// A length, then the object's class and what it saved itself.
inline constexpr Tag ForeignObjectTag = VT_BLOB_OBJECT;
/// A length, then the property set of one of our own objects.
inline constexpr Tag NestedSetTag = 75;
/// Combined with an element's tag: a count, then the elements without tags or padding.
inline constexpr Tag VectorBit = VT_VECTOR;

/// How many bytes of a VARIANT's payload are stored as they are; 0 for the types that are stored otherwise.
constexpr size_t PlainDataSize(Tag tag) {
    switch (tag) {
        case VT_I2:
        case VT_BOOL: return 2;
        case VT_I4:
        case VT_R4:
        case VT_INT: return 4;
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_I8:
        case VT_FILETIME: return 8;
        default: return 0;
    }
}

constexpr size_t PaddingAfter(std::uint64_t size) { return static_cast<size_t>(-size % sizeof(Tag)); }

}  // namespace vtl::stream_format
