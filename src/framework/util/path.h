#pragma once

namespace vtl {

[[nodiscard]] bool FileExists(const char* path);

/// What follows the last backslash; without one, the last slash; without one, the last colon; else the whole path.
[[nodiscard]] const char* FileNamePart(const char* path);

}  // namespace vtl
