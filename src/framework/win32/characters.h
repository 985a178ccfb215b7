#pragma once

#include <string>
#include <string_view>

#include "framework/win32/platform.h"

// A typed character is one byte or, in a double-byte code page, a lead byte in bits 8 to 15 and a trail byte.

namespace vtl {

/// The two bytes of a double-byte character arrive as two messages; this takes the second from the queue.
UINT WithTrailByte(HWND window, UINT character);

/// A control character, or a value that is no character at all: one with bits above 15, or a lead byte with a NUL.
bool IsControlCharacter(UINT character);
std::string BytesOfCharacter(UINT character);
/// The bytes that the first character of a text takes.
std::size_t CharacterLength(std::string_view text);

}  // namespace vtl
