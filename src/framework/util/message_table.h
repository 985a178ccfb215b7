#pragma once

#include <cstdint>
#include <span>

namespace vtl {

inline constexpr int MessageTypeCount = 16;

/// The head of a stored text; its bytes follow directly.
struct MessageText {
    /// The bytes of a plain text, or minus the number of characters that a coded text expands to.
    std::int16_t length;
};

/// Texts by code. Callers of `msgi_lookup` outside the server read these fields, so their order is fixed.
struct MessageTable {
    struct Entry {
        std::uint32_t code;
        const MessageText* text;
    };

    /// Plain texts carry their terminator and are answered where they are stored.
    static constexpr std::uint32_t TextsInPlace = 1;

    const Entry* entries = nullptr;
    const char* wordPool = nullptr;  ///< The NUL-terminated words that coded texts refer to by number.
    const std::uint32_t* wordOffsets = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t count = 0;
    MessageTable* next = nullptr;
};

/// Adds a table, once, to the end of a type's chain. It must live as long as the module.
void RegisterMessageTable(int type, MessageTable& table);

/// The text of a code, in `buffer` or where it is stored; null when the code has none. Raises trap 268 when the
/// buffer is too small.
[[nodiscard]] const char* ExpandMessage(int type, std::uint32_t code, std::span<char> buffer);

/// The first table of the type that holds the code, with `*text` set to its text; null when there is none.
extern "C" const MessageTable* msgi_lookup(int type, std::uint32_t code, const MessageText** text);

}  // namespace vtl
