/*
 * Looks up, creates and links the styles of a control's grid, and attaches conditional styles to
 * cells. Most methods fill a record with a key, which is an id or a name, let the grid complete
 * it, and go on with the table id that comes back. The grid holds the styles; the only state here
 * is the list of standard names. `CreateNormalStyle` has to run before other standard styles are
 * made with the default parent, since a parent that cannot be found makes `CreateNamedStyle` fail.
 */
#include "objects/styles/named_style_access.h"

#include <algorithm>

#include "framework/win32/guard.h"
#include "grid/api/style_messages.h"
#include "objects/styles/style_object.h"
#include "resources/errors.h"

namespace vtl {

namespace {

/// Empty for a value that is neither a text nor a `Style` object.
std::optional<RcString> StyleNameOf(const Variant& value) {
    if (value.vt == VT_BSTR) return TextOf(value);
    // An object counts only by its name, so a `Style` of another control finds the style of the
    // same name in this one.
    if (const auto style = ObjectAs<StyleObject>(ObjectOf(value))) return style->GetUserTypeName();
    return std::nullopt;
}

}  // namespace

const GridPort& NamedStyleAccess::Port() const { return control_.Port(); }

std::optional<StyleRecord> NamedStyleAccess::Complete(StyleRecord record) const {
    // The record is a copy that the grid fills in place. Without a grid there is nothing to ask,
    // and the answer is the same as for a missing style.
    if (!Port().HasGrid() || Port().Perform(msg::GetStyle, record) != Status::Ok) return std::nullopt;
    return record;
}

std::optional<StyleRecord> NamedStyleAccess::ReadStyle(StyleAddress address) const {
    StyleRecord record;
    record.id = address.id;
    record.split = address.split;
    record.column = address.column;
    return Complete(std::move(record));
}

std::optional<StyleRecord> NamedStyleAccess::ReadNamedStyle(std::string_view name) const {
    StyleRecord record;
    // This id makes the grid search by name. The completed record has the real table id, which the
    // callers need for links.
    record.id = style_id::ByName;
    record.name = name;
    return Complete(std::move(record));
}

HRESULT NamedStyleAccess::FindNamedStyle(const Variant& value, StyleRecord& record) const {
    const auto name = StyleNameOf(value);
    if (!name) return DISP_E_TYPEMISMATCH;
    if (name->Length() > MaxStyleNameLength) return error::StyleNameTooLong;
    auto found = ReadNamedStyle(*name);
    if (!found) return error::InvalidStyleName;
    // `record` is written only on success, so after an error the caller still has what it passed
    // in.
    record = std::move(*found);
    return S_OK;
}

bool NamedStyleAccess::CreateNamedStyle(std::string_view name, int templateId, std::string_view parent) {
    const auto model = ReadStyle({templateId});
    // A missing template or a name already taken ends the call before anything is created.
    if (!model || ReadNamedStyle(name)) return false;

    StyleRecord style;
    style.name = name;
    // For this message `namedIndex` carries the id of the style to copy from. The new style's own
    // id is read from the same record afterwards.
    style.namedIndex = model->id;
    if (Port().Perform(msg::CreateNamedStyleFrom, style) != Status::Ok) return false;

    const auto parentStyle = ReadNamedStyle(parent);
    if (!parentStyle) return false;
    const StyleParentRequest link{style.id, parentStyle->id};
    // The Normal style is created with its own name as the default parent, finds itself here and
    // gets no link, as a style cannot inherit from itself.
    if (link.parentId != style.id && Port().Perform(msg::SetStyleParent, link) != Status::Ok) return false;
    if (!IsStandardStyle(name)) standardNames_.emplace_back(name);
    return true;
}

bool NamedStyleAccess::CreateNormalStyle() {
    if (!CreateNamedStyle(NormalStyleName, style_id::Style)) return false;
    const auto normal = ReadNamedStyle(NormalStyleName);
    // `CreateNamedStyle` tells only whether it worked, so the style is read back for its id and
    // then placed under the root.
    return normal && Port().Perform(msg::SetStyleParent, StyleParentRequest{normal->id, style_id::Root}) == Status::Ok;
}

// Names are compared without regard to case, so `NORMAL` and `Normal` are the same style.
bool NamedStyleAccess::IsStandardStyle(std::string_view name) const {
    return std::ranges::any_of(standardNames_,
                               [&](const auto& other) { return LocaleCompareNoCase(name, other) == 0; });
}

Variant NamedStyleAccess::GetStyleObject(int key) const { return MakeCom<StyleObject>(control_, key)->AsVariant(); }

HRESULT NamedStyleAccess::GetBuiltInStyle(StyleAddress address, Variant& value) const {
    const auto record = ReadStyle(address);
    if (!record) return error::AccessingStyle;
    // The object is made for the table id that the grid returned, not for `address.id`, which may
    // be one of the `style_id` constants.
    value = GetStyleObject(record->id);
    return S_OK;
}

HRESULT NamedStyleAccess::SetBuiltInStyle(StyleAddress address, const Variant& value) const {
    const auto name = StyleNameOf(value);
    if (!name) return DISP_E_TYPEMISMATCH;
    const int namedIndex = Port().Perform(msg::FindNamedIndex, *name);
    // Index 0 means that no style has this name.
    if (namedIndex == 0) return error::InvalidStyleName;
    const NamedParentRequest link{namedIndex, address.id, address.split, address.column};
    if (Port().Perform(msg::SetNamedParent, link) != Status::Ok) return error::ApplyingStyle;
    // Reported only once the parent has really changed.
    control_.FireViewChange();
    return S_OK;
}

// Both condition methods start here. The address is resolved to a table id first, while split and
// column are passed on as given.
std::optional<CellConditionRecord> NamedStyleAccess::BeginCondition(StyleAddress address, LONG condition) const {
    const auto holder = ReadStyle(address);
    if (!holder) return std::nullopt;
    CellConditionRecord request;
    request.styleId = holder->id;
    request.split = address.split;
    request.column = address.column;
    request.condition = static_cast<std::int16_t>(condition);
    return request;
}

// A text is looked up by name. An object gives its own record instead, so even a style that has no
// name in this grid can be used.
HRESULT NamedStyleAccess::ReadStyleArgument(const Variant& value, StyleRecord& record) const {
    if (!ObjectOf(value)) return FindNamedStyle(value, record);
    // An object that is not one of our styles has no record to give, like a style that has lost its own.
    const auto style = ObjectAs<StyleObject>(ObjectOf(value));
    auto attributes = style ? style->GetRecord() : std::nullopt;
    if (!attributes) return error::AccessingStyle;
    record = std::move(*attributes);
    // The record can go as it is if the style belongs to this control, whose table the id refers
    // to, or if the id is not positive and so names no table entry.
    if (style->IsStyleOf(control_) || record.id <= 0) return S_OK;

    // The id is a place in another grid's table, so the attributes themselves must travel.
    record.id = style_id::Style;
    // Marks the font and the values as the parts that the record brings along.
    record.mask = style_mask::Font | style_mask::Values;
    return S_OK;
}

HRESULT NamedStyleAccess::AddRegexCellStyle(StyleAddress address, const Arguments& arguments) const {
    auto request = BeginCondition(address, arguments.Long(0));
    if (!request) return error::AccessingStyle;
    StyleRecord style;
    VTL_RETURN_IF_FAILED(ReadStyleArgument(arguments[1], style));
    request->attributes = style;
    request->pattern = arguments.Text(2).View();
    return Port().Perform(msg::AddCellCondition, *request) == Status::Ok ? S_OK : error::AddingCellCondition;
}

HRESULT NamedStyleAccess::ClearRegexCellStyle(StyleAddress address, const Arguments& arguments) const {
    auto request = BeginCondition(address, arguments.Long(0));
    if (!request) return error::AccessingStyle;
    // The pattern may be left out, but one that is given must be a text. Nothing is converted.
    if (arguments.Has(1) && arguments[1].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    request->pattern = arguments.Text(1).View();
    // The grid's answer is not passed on, so the call succeeds even when no condition matched.
    Port().Perform(msg::RemoveCellConditions, *request);
    return S_OK;
}

}  // namespace vtl
