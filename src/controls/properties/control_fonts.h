#pragma once

#include <map>
#include <memory>

#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;
class FontHolder;

/// The font properties. Each is the font of a built-in style; what is kept here is the font object that a script was
/// last given, so that a change to it reaches that style.
class ControlFonts {
public:
    /// The type library declares neither of these two.
    static constexpr DISPID HeadingFont = 11;
    static constexpr DISPID FooterFont = 144;
    static constexpr DISPID Properties[] = {DISPID_FONT, HeadingFont, FooterFont};

    explicit ControlFonts(BoundControl& control);
    ~ControlFonts();

    [[nodiscard]] HRESULT Get(DISPID property, Variant& font);
    /// Does nothing while the control applies its container's ambient properties.
    [[nodiscard]] HRESULT Store(DISPID property, IUnknown* font);
    /// Gives the style the font as it is now. False when no font is held for the property.
    bool OnFontChanged(DISPID property);
    void Release();

private:
    BoundControl& control_;
    bool limiting_ = false;
    std::map<DISPID, std::unique_ptr<FontHolder>> holders_;
};

}  // namespace vtl
