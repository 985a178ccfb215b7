#include "framework/win32/characters.h"

namespace vtl {

UINT WithTrailByte(HWND window, UINT character) {
    if (HIBYTE(character) != 0 || !IsDBCSLeadByte(LOBYTE(character))) return character;
    MSG trail{};
    if (!PeekMessageA(&trail, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD)) return character;
    return MAKEWORD(LOBYTE(trail.wParam), LOBYTE(character));
}

bool IsControlCharacter(UINT character) {
    constexpr UINT Delete = 0x7F;
    if (character <= 0xFF) return character < ' ' || character == Delete;
    // Past one byte only a lead byte with a trail byte is a character; whatever else an owner answers is none. A
    // composed character goes in as its two bytes even where the code page has no such lead byte.
    return character > 0xFFFF || LOBYTE(character) == 0;
}

std::string BytesOfCharacter(UINT character) {
    const auto lead = static_cast<char>(HIBYTE(character));
    const auto trail = static_cast<char>(LOBYTE(character));
    return lead != 0 ? std::string{lead, trail} : std::string{trail};
}

std::size_t CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    return text.size() > 1 && IsDBCSLeadByte(static_cast<BYTE>(text.front())) ? 2 : 1;
}

}  // namespace vtl
