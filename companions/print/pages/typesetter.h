#pragma once

#include <map>
#include <span>

#include "companions/print/list/automated.h"
#include "companions/print/list/cell_look.h"
#include "framework/win32/gdi.h"

namespace vtl {

struct TextLine {
    std::wstring text;
    /// How far each character moves the pen.
    std::vector<int> advances;
    int width = 0;
};

/// A text that has been broken into lines. It is valid for as long as its typesetter is.
struct TextBlock {
    std::vector<TextLine> lines;
    HFONT font = nullptr;
    int lineHeight = 0;

    SIZE Size() const;
    /// Draws from the top of `place`, in the text colour of the device context.
    void Draw(HDC dc, const RECT& place, AlignmentConstants alignment) const;
};

/// Measures text at one unit to the twip, on no device in particular, so that lines and pages break alike in the
/// preview and on every printer.
class Typesetter {
public:
    /// Fonts are replaced by the substitutes that the `PrintInfo` names.
    explicit Typesetter(Automated printInfo);

    HFONT Handle(const FontLook& font) { return Find(font).handle.Get(); }
    int LineHeight(const FontLook& font) { return Find(font).lineHeight; }
    /// Breaks the text at its line ends, and with `width` also between words wherever it is wider.
    TextBlock Set(const std::string& text, const FontLook& font, std::optional<int> width);

private:
    struct Font {
        GdiObject<HFONT> handle;
        int lineHeight = 0;
    };

    const Font& Find(const FontLook& look);
    std::vector<int> Measure(std::wstring_view text) const;

    const Automated printInfo_;
    std::map<FontLook, Font> fonts_;
    const OwnedDC measuring_;
};

}  // namespace vtl
