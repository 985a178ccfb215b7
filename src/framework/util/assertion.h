#pragma once

namespace vtl {

/// Reports a broken internal expectation as trap 259, which ends the process. Nothing that a user, a script, a file
/// or a data provider does may lead here. `source` is a short tag for the module, not a file name.
[[noreturn]] void AssertFailed(const char* expression, const char* source, int line);

}  // namespace vtl

/// Checks an internal expectation, in every build: `VTL_ASSERT(index < count, "columns");`
#define VTL_ASSERT(condition, source) ((condition) ? void() : ::vtl::AssertFailed(#condition, source, __LINE__))
