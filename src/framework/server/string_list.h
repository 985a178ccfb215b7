#pragma once

#include <cstddef>
#include <string_view>

namespace vtl {

/// Strings placed one after another, each ended by a NUL, in a buffer of `length` bytes. A last string that the
/// buffer cuts short still counts, up to the buffer's end.
struct StringList {
    const char* strings = nullptr;
    std::size_t length = 0;

    /// Whether one of the strings equals the text, ignoring case as the module's locale does.
    bool Contains(std::string_view text) const;
};

}  // namespace vtl
