#pragma once

namespace vtl::trap {

/// What the set-jump answers for a raise of code 0, which it could not tell from its first return.
inline constexpr int ZeroCode = 257;
inline constexpr int AssertionFailed = 259;
/// Inside the server this failure travels as std::bad_alloc.
inline constexpr int OutOfMemory = 260;
inline constexpr int BufferTooSmall = 268;
/// A bracketed class of a regular expression is not closed.
inline constexpr int BadCharacterClass = 16385;
/// A regular expression is too long, or has too many different classes.
inline constexpr int PatternTooComplex = 16386;

/// Frame filters. Any other value accepts exactly that code.
inline constexpr int AcceptAll = 0;
inline constexpr int AcceptNone = -1;

}  // namespace vtl::trap
