#include "framework/graphics/wrapped_text.h"

#include <algorithm>
#include <array>
#include <limits>

#include "framework/win32/rect.h"

namespace vtl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// No line that shows holds more characters than the narrowest of the text's own fit across the area, and the lines that
// show are the area's height in lines, one partly. With one line and a few characters more, and a run of blanks counted
// once (a break swallows it), the cut lies beyond all that shows.
std::string_view VisibleBeginning(HDC dc, std::string_view text, const RECT& area) {
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(dc, &metrics) || metrics.tmHeight <= 0) return text;
    const std::size_t lines = static_cast<std::size_t>(std::max<LONG>(Height(area), 0) / metrics.tmHeight) + 2;
    // Asking the font costs more than stepping over a text that cannot be too long however narrow its letters are.
    const std::size_t width = static_cast<std::size_t>(std::max<LONG>(Width(area), 0));
    if (text.size() <= lines * (width + 4)) return text;

    std::array<INT, 256> widths{};
    if (!GetCharWidth32A(dc, 0, 255, widths.data())) return text;
    bool present[256]{};
    for (const char c : text) present[static_cast<unsigned char>(c)] = true;
    INT narrowest = std::numeric_limits<INT>::max();
    for (int c = 0; c < 256; ++c) {
        if (present[c] && c != '\r' && c != '\n') narrowest = std::min(narrowest, widths[c]);
    }
    // Letters that take no room give no bound; nor can a letter of two bytes be told by its bytes' widths.
    CPINFO codePage{};
    const bool twoByte = GetCPInfo(CP_ACP, &codePage) && codePage.MaxCharSize > 1;
    if (narrowest <= 0 || twoByte) return text;

    // Each line: what fits across, one letter partly, the blank or letter that breaks it, and a CR LF.
    const std::size_t perLine = width / static_cast<std::size_t>(narrowest) + 4;
    std::size_t budget = lines * perLine;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && IsBlank(text[at]) && IsBlank(text[at - 1])) continue;
        if (budget-- == 0) return text.substr(0, at);
    }
    return text;
}

}  // namespace vtl
