/*
 * Turns a text of pages into runs sorted by their first page, and answers which page comes next
 * above a given one. A caller walks the range by starting at 0 and passing each answer back in, so
 * overlapping or repeated runs still yield a page once.
 */
#include "companions/print/printer/page_range.h"

#include <charconv>
#include <ranges>

#include "companions/print/report_failure.h"

namespace vtl {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

/// `absent` stands for an empty text.
int ParsePage(std::string_view text, int absent) {
    text = Trimmed(text);
    if (text.empty()) return absent;
    int page = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), page);
    // All of the piece must be digits, so "3x" fails here, as do page 0 and a number too large for
    // an int.
    Ensure(error == std::errc{} && end == text.end() && page >= 1, ReportResult::Unspecified);
    return page;
}

}  // namespace

PageRange::PageRange(std::string_view text) {
    for (const auto piece : std::views::split(text, ',')) {
        const std::string_view item = Trimmed({piece.begin(), piece.end()});
        if (item.empty()) continue;
        const size_t dash = item.find('-');
        const int first = ParsePage(item.substr(0, dash), 1);
        // "7" gives 7 to 7, "-4" gives 1 to 4, and "9-" runs from 9 to INT_MAX.
        const int last = dash == std::string_view::npos ? first : ParsePage(item.substr(dash + 1), INT_MAX);
        Ensure(first <= last, ReportResult::Unspecified);
        runs_.push_back({first, last});
    }
    // Text of nothing but spaces and commas also ends up here and names all pages.
    if (runs_.empty()) runs_.push_back({1, INT_MAX});
    std::ranges::sort(runs_, {}, &Run::first);
}

std::optional<int> PageRange::After(int page) const {
    // The sort makes the first run that reaches beyond `page` the one with the lowest candidate.
    // With runs 1-5 and 3-8, After(5) skips the first and gives 6.
    const auto run = std::ranges::find_if(runs_, [&](const Run& candidate) { return candidate.last > page; });
    return run == runs_.end() ? std::nullopt : std::optional(std::max(run->first, page + 1));
}

}  // namespace vtl
