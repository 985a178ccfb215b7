/*
 * Keeps a font object for each font property and carries its changes to the grid or the window.
 * `Get` builds a holder from the font that the style has now, while `Store` builds one around the
 * caller's font and then reports a change. Such a report comes back through
 * `BoundControl::OnChildChanged` to `OnFontChanged`, which limits the size and sends the font
 * handle on. The holders stay in the map after the call because that last step needs them.
 */
#include "controls/properties/control_fonts.h"

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/automation/font_holder.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/appearance_messages.h"
#include "grid/api/style_record.h"
#include "objects/styles/named_style_access.h"
#include "objects/styles/style_font.h"
#include "resources/errors.h"

namespace vtl {
namespace {

int StyleOf(DISPID property) {
    switch (property) {
        case ControlFonts::HeadingFont: return style_id::Heading;
        case ControlFonts::FooterFont: return style_id::Footer;
        default: return style_id::Style;
    }
}

void SendFont(BoundControl& control, DISPID property, HFONT font) {
    switch (property) {
        case ControlFonts::HeadingFont: control.Port().Perform(msg::SetHeadingFont, font); break;
        case ControlFonts::FooterFont: control.Port().Perform(msg::SetFooterFont, font); break;
        default: control.Perform(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    }
}

}  // namespace

ControlFonts::ControlFonts(BoundControl& control) : control_(control) {}

ControlFonts::~ControlFonts() = default;

HRESULT ControlFonts::Get(DISPID property, Variant& font) {
    const auto style = control_.NamedStyles().ReadStyle({StyleOf(property)});
    if (!style) return control_.SetError(error::AccessingStyle);

    InterfacePtr<IFontDisp> described;
    VTL_RETURN_IF_FAILED(StyleFontToOleFont(style->font, described));
    // Each read describes the style afresh and puts the new holder in the property's slot. The
    // index creates the slot even when `Create` fails, which is why `OnFontChanged` also tests for
    // a null holder.
    VTL_RETURN_IF_FAILED(FontHolder::Create(property, described.Get(), &control_, holders_[property]));
    font = holders_[property]->GetDispatch().Get();
    return S_OK;
}

HRESULT ControlFonts::Store(DISPID property, IUnknown* font) {
    if (control_.IsFontChangeLocked()) return S_OK;
    if (!font) return DISP_E_TYPEMISMATCH;
    VTL_RETURN_IF_FAILED(control_.SetError(FontHolder::Create(property, font, &control_, holders_[property])));
    // Creating the holder alone sends nothing to the style, so a stored font takes the same way as
    // a change made inside a font object.
    control_.OnChildChanged(property, DISPID_UNKNOWN);
    return S_OK;
}

bool ControlFonts::OnFontChanged(DISPID property) {
    const auto found = holders_.find(property);
    if (found == holders_.end() || !found->second) return false;
    // Limiting the size can itself report a change and lead back here. The nested call claims it
    // as handled, and the outer one sends the font once.
    if (limiting_) return true;
    {
        // The font object that a script holds reads back the size that the style can keep, as a style's own does.
        const ScopedValue limiting(limiting_, true);
        found->second->LimitSize(LargestStyleFontSize);
    }
    // Dropped after the limit is applied, so that the handle fetched next is for the font as it is
    // now.
    found->second->ReleaseHFont();
    SendFont(control_, property, found->second->GetHFont());
    control_.SetModified(true);
    control_.FireViewChange();
    return true;
}

void ControlFonts::Release() { holders_.clear(); }

}  // namespace vtl
