#pragma once

namespace vtl {

struct PrintRequest;

/// Prints the copies and the range of pages that the request's `PrintInfo` asks for, as one job. A job that fails is
/// withdrawn, and one that the user calls off at its start is no failure.
void PrintPages(const PrintRequest& request);

}  // namespace vtl
