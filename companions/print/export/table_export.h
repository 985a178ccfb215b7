#pragma once

#include <string_view>

// Both formats hold each visible column once, in display order, and are written from the walker's row onwards.

namespace vtl {

class Automated;
class RowWalker;

struct HtmlOptions {
    bool append = false;
    /// Negative for all that remain.
    int rows = -1;
    /// Such as "600" or "80%"; empty for none.
    std::string_view tableWidth;
};

/// Writes one complete table. It is plain ASCII, so it can join a page of any encoding.
void ExportHtmlTable(const Automated& list, RowWalker& rows, const char* path, const HtmlOptions& options);

struct DelimitedOptions {
    /// Empty for a comma.
    std::string_view delimiter;
    std::string_view prefix;
    /// Inside a text it is doubled.
    std::string_view suffix;
    bool headers = false;
};

void ExportDelimited(const Automated& list, RowWalker& rows, const char* path, const DelimitedOptions& options);

}  // namespace vtl
