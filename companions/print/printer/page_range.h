#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vtl {

/// The pages that a text such as "1,3-5,9-" names. An empty text names all; any other that is not of this form ends
/// the operation with `ReportFailure`.
class PageRange {
public:
    explicit PageRange(std::string_view text);

    /// The lowest page of the range above `page`.
    std::optional<int> After(int page) const;

private:
    struct Run {
        int first;
        int last;
    };

    std::vector<Run> runs_;
};

}  // namespace vtl
