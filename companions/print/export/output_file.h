#pragma once

#include <string>
#include <string_view>

#include "framework/win32/unique_handle.h"

namespace vtl {

/// A file that is written through a buffer. Any failure ends the operation with `ReportResult::FileFailed`.
class OutputFile {
public:
    OutputFile(const char* path, bool append);

    OutputFile& operator<<(std::string_view text);
    /// What has not been flushed when the object ends is dropped: a destructor could not report a full disk.
    void Flush();

private:
    OwnedFile file_;
    std::string buffer_;
};

}  // namespace vtl
