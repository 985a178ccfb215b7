/*
 * Collects text in memory and writes it out whenever 64 KiB have gathered; the caller must end
 * with Flush, or the remainder is lost.
 */
#include "companions/print/export/output_file.h"

#include "companions/print/report_failure.h"

namespace vtl {
namespace {

constexpr size_t BufferSize = 64 * 1024;

}  // namespace

// Appending keeps an existing file and creates a missing one; otherwise earlier contents are
// discarded as soon as the file is opened.
OutputFile::OutputFile(const char* path, bool append)
    : file_(AdoptFile(CreateFileA(path, append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))) {
    Ensure(static_cast<bool>(file_), ReportResult::FileFailed);
}

OutputFile& OutputFile::operator<<(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= BufferSize) Flush();
    return *this;
}

void OutputFile::Flush() {
    DWORD written = 0;
    const BOOL done = WriteFile(file_.Get(), buffer_.data(), static_cast<DWORD>(buffer_.size()), &written, nullptr);
    Ensure(done && written == buffer_.size(), ReportResult::FileFailed);
    buffer_.clear();
}

}  // namespace vtl
