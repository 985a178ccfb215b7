/*
 * Breaks text into lines that are measured once and later drawn with the same character advances.
 * Set cleans the text, splits it at its line ends, measures one paragraph at a time and cuts it
 * into lines, which the TextBlock then sizes and draws. Fonts come from a cache in the typesetter,
 * and a block merely borrows its handle from there. Measuring goes through one shared memory
 * context, into which the font has to be selected first.
 */
#include "companions/print/pages/typesetter.h"

#include <numeric>
#include <ranges>

#include "companions/print/report_failure.h"
#include "framework/util/text.h"
#include "framework/win32/rect.h"
#include "framework/win32/text.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

/// More than any page can show. It keeps the sums of widths and heights within an int.
constexpr size_t LongestText = 20'000;
/// GDI draws no longer line.
constexpr size_t LongestLine = 8192;

// Without the carriage returns, a Windows line ends in a plain line feed, which is what Set splits
// at. Tabs become spaces because ExtTextOutW does not expand them.
std::wstring Printable(const std::string& text) {
    std::wstring wide = ToWide(std::string_view(text).substr(0, LongestText));
    std::erase(wide, L'\r');
    std::ranges::replace(wide, L'\t', L' ');
    return wide;
}

/// How many characters go into the first line: whole words, or else as much of one as fits, and at least one.
size_t FirstLineLength(std::wstring_view text, std::span<const int> advances, int width) {
    size_t fitting = 0;
    while (fitting < text.size() && (width -= advances[fitting]) >= 0) ++fitting;
    if (fitting == text.size()) return fitting;
    // The search starts at the first character that no longer fits, so a word ending right at the
    // edge stays whole. With advances of 10, "ab cd" breaks after "ab" at a width of 20 as well as
    // 35. A space at index 0 does not count, since it would leave the line empty.
    const size_t space = text.rfind(L' ', fitting);
    return space != std::wstring_view::npos && space > 0 ? space : std::max<size_t>(fitting, 1);
}

TextLine MakeLine(std::wstring_view text, std::span<const int> advances, size_t length) {
    const auto own = advances.first(std::min(length, LongestLine));
    return {std::wstring(text.substr(0, own.size())), {own.begin(), own.end()}, std::reduce(own.begin(), own.end())};
}

}  // namespace

SIZE TextBlock::Size() const {
    SIZE size{0, static_cast<LONG>(lines.size()) * lineHeight};
    for (const TextLine& line : lines) size.cx = std::max<LONG>(size.cx, line.width);
    return size;
}

void TextBlock::Draw(HDC dc, const RECT& place, AlignmentConstants alignment) const {
    const SelectedObject selected(dc, font);
    int top = place.top;
    for (const TextLine& line : lines) {
        const int room = Width(place) - line.width;
        const int left = place.left + (alignment == vnlRight ? room : alignment == vnlCenter ? room / 2 : 0);
        if (!line.text.empty()) {
            ExtTextOutW(dc, left, top, 0, nullptr, line.text.data(), static_cast<UINT>(line.text.size()),
                        line.advances.data());
        }
        top += lineHeight;
    }
}

Typesetter::Typesetter(Automated printInfo)
    : printInfo_(std::move(printInfo)), measuring_(CreateCompatibleDC(nullptr)) {
    Ensure(static_cast<bool>(measuring_), ReportResult::CannotInitialize);
}

// The substitute face is asked for once per look. Later insertions into a std::map move no
// element, so references and handles given out earlier stay valid.
const Typesetter::Font& Typesetter::Find(const FontLook& look) {
    if (const auto found = fonts_.find(look); found != fonts_.end()) return found->second;

    // A screen's bitmap fonts do not scale, so they give way to the nearest outline font.
    LOGFONTA description{.lfHeight = -look.height,
                         .lfWeight = look.bold ? FW_BOLD : FW_NORMAL,
                         .lfItalic = look.italic,
                         .lfUnderline = look.underline,
                         .lfStrikeOut = look.strikethrough,
                         .lfCharSet = static_cast<BYTE>(look.charset),
                         .lfOutPrecision = OUT_TT_ONLY_PRECIS,
                         .lfQuality = ANTIALIASED_QUALITY,
                         .lfPitchAndFamily = FF_SWISS};
    const std::string face = printInfo_.Ask(dispid::print_info::GetSubstituteFont, look.face);
    StrCopyBounded(description.lfFaceName, face.c_str(), LF_FACESIZE);
    Font font{GdiObject<HFONT>(CreateFontIndirectA(&description))};
    TEXTMETRICA metrics{};
    {
        const SelectedObject selected(measuring_.Get(), font.handle.Get());
        GetTextMetricsA(measuring_.Get(), &metrics);
    }
    font.lineHeight = metrics.tmHeight;
    return fonts_[look] = std::move(font);
}

std::vector<int> Typesetter::Measure(std::wstring_view text) const {
    std::vector<int> advances(text.size());
    SIZE size{};
    // The font must already be selected into the context. GDI fills in running totals, and the
    // differences between neighbours are the advances: 10, 25, 31 become 10, 15, 6.
    GetTextExtentExPointW(measuring_.Get(), text.data(), static_cast<int>(text.size()), 0, nullptr, advances.data(),
                          &size);
    std::adjacent_difference(advances.begin(), advances.end(), advances.begin());
    return advances;
}

TextBlock Typesetter::Set(const std::string& text, const FontLook& font, std::optional<int> width) {
    TextBlock block{.font = Handle(font), .lineHeight = LineHeight(font)};
    const SelectedObject selected(measuring_.Get(), block.font);
    const std::wstring printable = Printable(text);
    // A line feed at the very end adds an empty last line, whereas an empty text has no paragraph
    // and gives a block without lines.
    for (const auto paragraph : std::views::split(printable, L'\n')) {
        std::wstring_view rest(paragraph.begin(), paragraph.end());
        const std::vector<int> advances = Measure(rest);
        // The body runs once even for an empty paragraph, so blank lines keep their height.
        do {
            const auto restAdvances = std::span(advances).last(rest.size());
            const size_t length = width ? FirstLineLength(rest, restAdvances, *width) : rest.size();
            block.lines.push_back(MakeLine(rest, restAdvances, length));
            // The spaces at a break belong to neither line. When nothing but spaces is left, the
            // search gives npos, which is cut down to the remaining length.
            rest.remove_prefix(std::min(rest.find_first_not_of(L' ', length), rest.size()));
        } while (!rest.empty());
    }
    return block;
}

}  // namespace vtl
