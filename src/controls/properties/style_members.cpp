// The properties and methods that reach the styles of the control as a whole.

#include "controls/properties/control_fonts.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "framework/win32/global_memory.h"
#include "grid/api/style_messages.h"
#include "objects/styles/named_style_access.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// AddStyleMembers walks this table and gives each row the same pair of handlers, so a further
// built-in style needs a row here and no code of its own.
constexpr std::pair<DISPID, int> BuiltInStyles[] = {
    {id::Style, style_id::Style},
    {id::CaptionStyle, style_id::Caption},
    {id::HeadingStyle, style_id::Heading},
    {id::FooterStyle, style_id::Footer},
    {id::SelectedStyle, style_id::Selected},
    {id::HighlightRowStyle, style_id::HighlightRow},
    {id::EvenRowStyle, style_id::EvenRow},
    {id::OddRowStyle, style_id::OddRow},
};

// The handlers run long after this function has returned, so they capture the address by value; a
// reference to the parameter would dangle.
void AddStyleProperty(MemberRouter& router, DISPID property, StyleAddress style) {
    router.On(property)
        .Get([style](BoundControl& control, Variant& value) {
            // The refusal is returned as it is, without SetError, so merely browsing the control
            // leaves no error recorded on it.
            if (IsBeingBrowsed(control)) return CTL_E_GETNOTSUPPORTED;
            return control.SetError(control.NamedStyles().GetBuiltInStyle(style, value));
        })
        .Store([style](BoundControl& control, const Variant& value) {
            return control.SetError(control.NamedStyles().SetBuiltInStyle(style, value));
        });
}

void AddFontProperty(MemberRouter& router, DISPID property) {
    router.On(property)
        .Get([property](BoundControl& control, Variant& value) { return control.Fonts().Get(property, value); })
        .Store([property](BoundControl& control, const Variant& value) {
            return control.Fonts().Store(property, ObjectOf(value));
        });
}

HRESULT GetStyleDefs(BoundControl& control, Variant& value) {
    // The adopted block and the view into it both end with this function, so the bytes are copied
    // into the variant before it returns.
    const auto block = GlobalMemory::Adopt(control.Port().Perform(msg::SaveStyleBlock));
    if (!block) return E_FAIL;
    const GlobalView view(block.Get());
    value = Variant::FromBlob({view.Bytes().begin(), view.Bytes().end()});
    return S_OK;
}

/// A stream holds the definitions as a block, and a property bag as lines of text.
HRESULT StoreStyleDefs(BoundControl& control, const Variant& value) {
    // A null array or an empty blob holds no definitions: the grid keeps what it has and the store
    // still succeeds. A variant of another type, even a single VT_BSTR, is a type mismatch.
    if (value.vt == (VT_ARRAY | VT_BSTR)) {
        if (value.parray) control.Port().Perform(msg::LoadStyleText, value.parray);
    } else if (value.vt == VT_BLOB) {
        if (const auto block = BlobBytes(value); !block.empty()) {
            // The temporary memory object lives until the end of this statement, so the handle is
            // good only while Perform runs.
            control.Port().Perform(msg::LoadStyleBlock, GlobalMemory(block).Get());
        }
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

// Both regex methods address the control's own style and leave the reading of their arguments to
// NamedStyles(), whose failure is recorded as the control's error.
HRESULT AddRegexCellStyle(BoundControl& control, const Arguments& arguments) {
    return control.SetError(control.NamedStyles().AddRegexCellStyle({style_id::Style}, arguments));
}

HRESULT ClearRegexCellStyle(BoundControl& control, const Arguments& arguments) {
    return control.SetError(control.NamedStyles().ClearRegexCellStyle({style_id::Style}, arguments));
}

}  // namespace

void AddStyleMembers(MemberRouter& router) {
    for (const auto& [property, style] : BuiltInStyles) AddStyleProperty(router, property, {style});
    for (const DISPID property : ControlFonts::Properties) AddFontProperty(router, property);
    router.On(id::StyleDefs).Get(GetStyleDefs).Store(StoreStyleDefs).ChangesView();
    router.On(id::AddRegexCellStyle).Call(AddRegexCellStyle);
    router.On(id::ClearRegexCellStyle).Call(ClearRegexCellStyle);
}

}  // namespace vtl
