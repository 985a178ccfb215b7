/*
 * Implements a style object that works in two modes, told apart by IsAttached. An attached style
 * keeps only its table id and asks the grid for a new record at each access; a standalone one
 * works on `ownRecord_`. A plain store takes the whole record from GetRecord, changes one
 * attribute with its mask bit, and passes the record to WriteRecord, where the two modes part
 * again. `Parent` and `Value` go round that path with grid messages of their own. `font_` holds
 * the font object last handed out or taken in, and changes made to that font come back through
 * OnChildChanged.
 */
#include "objects/styles/style_object.h"

#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/style_messages.h"
#include "objects/object_class.h"
#include "objects/styles/event_style.h"
#include "objects/styles/named_style_access.h"
#include "objects/styles/style_attributes.h"
#include "objects/styles/style_font.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/errors.h"

namespace vtl {

namespace {

namespace id = dispid::style;

constexpr char DefaultFace[] = "Helv";
// In hundredths of a point, the unit that StyleFontToOleFont converts from: 825 is 8.25 points.
constexpr std::int16_t DefaultFontSize = 825;

// Nothing is persistent: a control saves its styles as a whole.
constexpr PropTableEntry StyleProperties[] = {
    Property(id::Name).Type(VT_BSTR),
    Property(id::Parent).Type(VT_BSTR).Browse({.style = true}),
    Property(id::BackColor).Type(VT_I4).Listed().Browse({.color = true}),
    Property(id::ForeColor).Type(VT_I4).Listed().Browse({.color = true}),
    Property(id::BorderColor).Type(VT_I4).Listed().Browse({.color = true}),
    Property(id::Font).Type(VT_DISPATCH).Listed().Browse({.font = true}),
    Property(id::WrapText).Type(VT_BOOL).Listed(),
    Property(id::TransparentForegroundPicture).Type(VT_BOOL).Listed(),
    Property(id::EllipsisText).Type(VT_BOOL).Listed(),
    Property(id::ForegroundPicture).Type(VT_VARIANT).Listed().Browse({.picture = true}),
    Property(id::BackgroundPicture).Type(VT_VARIANT).Listed().Browse({.picture = true}),
    Property(id::Alignment).Listed(),
    Property(id::VerticalAlignment).Listed(),
    Property(id::ForegroundPicturePosition).Listed(),
    Property(id::BackgroundPictureDrawMode).Listed(),
    Property(id::BorderType).Listed(),
};

InterfacePtr<AutoObject> CreateStyle(ClassInfo& classInfo) { return MakeCom<StyleObject>(classInfo); }

ClassDescription DescribeStyle() {
    const ObjectClassNames names{"Zelk Vantle List Style", "Vantle List Style", "Style"};
    return Creatable(DescribeObjectClass(names, iid::StyleDisp, StyleProperties), clsid::Style, CreateStyle);
}

/// The negative id tells the grid that the attributes are meant, and not a style of its table.
StyleRecord BlankRecord() {
    StyleRecord record;
    record.id = style_id::Style;
    return record;
}

}  // namespace

ClassInfo& StyleClassInfo() {
    static ClassInfo classInfo(DescribeStyle());
    return classInfo;
}

std::unique_ptr<ClassInfo> MakeStyleClassInfo() { return std::make_unique<ClassInfo>(DescribeStyle()); }

// The style is standalone, so a handler's changes stay in its own record until ReadEventStyle
// fetches them. The control is passed as the target, which is what lets a store of `Value` find
// and merge a named style.
InterfacePtr<IDispatch> CreateEventStyle(BoundControl& control, const StyleAttributes& attributes) {
    const auto style = MakeCom<StyleObject>(StyleClassInfo(), &control);
    style->SetRecord(attributes);
    return style.As<IDispatch>();
}

// Expects a style like those of CreateEventStyle. A standalone style has a record at all times, so
// `value()` finds one; an attached style could come back empty here.
StyleAttributes ReadEventStyle(IDispatch& style) { return ObjectAs<StyleObject>(&style)->GetRecord().value(); }

StyleObject::StyleObject(BoundControl& owner, int key) : ControlObject(StyleClassInfo(), &owner), key_(key) {}

// The null owner is what makes the style standalone. The target is kept apart from it: it lends
// its resource context and its named styles, but property reads and writes do not go to its grid.
StyleObject::StyleObject(ClassInfo& classInfo, BoundControl* target)
    : ControlObject(classInfo, nullptr), target_(target), ownRecord_(BlankRecord()) {
    if (target) SetResourceContext(target->GetResourceContext());
    ownRecord_.font.face = DefaultFace;
    ownRecord_.font.size = DefaultFontSize;
}

StyleObject::~StyleObject() = default;

std::optional<StyleRecord> StyleObject::GetRecord() const {
    return IsAttached() ? Owner().NamedStyles().ReadStyle({key_}) : ownRecord_;
}

void StyleObject::SetRecord(const StyleAttributes& attributes) {
    // The holder still wraps the font of the record that is being replaced.
    font_.reset();
    ownRecord_ = {};
    static_cast<StyleAttributes&>(ownRecord_) = attributes;
    // An attribute flag that is off counts as not set, rather than as set to false. With only Bold
    // on, the mask is Bold alone, and Italic remains open.
    ownRecord_.mask = attributes.flags;
}

std::optional<StyleAttributes> StyleObject::GetAttributes() const {
    auto record = GetRecord();
    if (!record) return std::nullopt;
    // This mask makes a copy from an attached style carry over each value and the font, whatever
    // the mask was that came with the record.
    if (IsAttached()) record->mask = style_mask::Values | style_mask::Font;
    return *record;
}

HRESULT StyleObject::CopyProperties(IUnknown* source, bool) {
    const auto from = ObjectAs<StyleObject>(source);
    if (!from) return SetError(DISP_E_TYPEMISMATCH);
    const auto attributes = from->GetAttributes();
    auto record = GetRecord();
    if (!attributes || !record) return SetError(error::AccessingStyle);
    // The style keeps its own place and parent.
    const auto [id, parent] = std::pair(record->id, record->parent);
    // The source's mask comes along with its values, so what a standalone source has not set
    // counts as not set here either.
    static_cast<StyleAttributes&>(*record) = *attributes;
    record->id = id;
    record->parent = parent;
    // Dropped so that the holder of the former font can no longer write that font back over the
    // copied one.
    font_.reset();
    VTL_RETURN_IF_FAILED(SetError(WriteRecord(std::move(*record))));
    SetModified(true);
    return S_OK;
}

// Takes a complete record, not a difference: callers start from GetRecord, so the attributes that
// they did not touch go back as they were. For an attached style the view change is fired only
// once the grid has accepted the record.
HRESULT StyleObject::WriteRecord(StyleRecord record) {
    if (!IsAttached()) {
        ownRecord_ = std::move(record);
        return S_OK;
    }
    if (Port().Perform(msg::SetStyle, record) != Status::Ok) return error::UpdatingStyle;
    Owner().FireViewChange();
    return S_OK;
}

RcString StyleObject::GetDisplayName() {
    const auto record = GetRecord();
    return record ? RcString(record->name) : RcString();
}

// An unknown DISPID is no error here: `value` stays as the caller passed it and the result is
// S_OK. ChangeProperty, in contrast, refuses one.
HRESULT StyleObject::GetProperty(DISPID dispid, Variant& value) {
    const auto record = GetRecord();
    if (!record) return SetError(error::AccessingStyle);
    switch (dispid) {
        case id::Value:
        case id::Name: value = record->name; return S_OK;
        case id::Font: return SetError(GetFont(record->font, value));
        case id::Parent: value = GetParent(*record); return S_OK;
        default:
            if (const StyleAttribute* attribute = FindStyleAttribute(dispid)) value = attribute->get(*record);
            return S_OK;
    }
}

HRESULT StyleObject::StoreProperty(DISPID dispid, const Variant& value) {
    auto record = GetRecord();
    return SetError(record ? ChangeProperty(dispid, value, std::move(*record)) : error::AccessingStyle);
}

HRESULT StyleObject::ChangeProperty(DISPID dispid, const Variant& value, StyleRecord record) {
    switch (dispid) {
        // A store of `Value` does not mirror a read. Reading gives the style's name, while storing
        // merges a named style and leaves the record copy passed in here unused.
        case id::Value: return MergeNamedStyle(value);
        case id::Font: return SetFont(ObjectOf(value), std::move(record));
        case id::Parent: return SetParent(value);
    }
    const StyleAttribute* attribute = FindStyleAttribute(dispid);
    if (!attribute) return DISP_E_MEMBERNOTFOUND;
    VTL_RETURN_IF_FAILED(attribute->set(record, value));
    // `set` does not touch the mask. Without this bit the new value would be in the record but
    // would not count as set. A value that `set` refuses returns earlier, before anything is
    // written.
    record.mask |= attribute->mask;
    return WriteRecord(std::move(record));
}

HRESULT StyleObject::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    if (dispid != id::Reset) return DispatchObject::InvokeMethod(dispid, arguments, result);
    const auto record = GetRecord();
    if (!record) return SetError(error::AccessingStyle);
    font_.reset();
    if (IsAttached()) {
        Port().Perform(msg::ResetStyle, *record);
        Owner().FireViewChange();
        SetModified(true);
    } else {
        ownRecord_ = BlankRecord();
    }
    return S_OK;
}

// Makes a new OLE font from the record at each read, so that the result follows changes made in
// the grid meanwhile. The holder is given this object and id::Font, under which OnChildChanged
// hears of later changes to the font. If no OLE font can be made, a holder from before still
// serves, and without one the value is Null.
HRESULT StyleObject::GetFont(const StyleFont& font, Variant& value) {
    if (InterfacePtr<IFontDisp> made; SUCCEEDED(StyleFontToOleFont(font, made))) {
        VTL_RETURN_IF_FAILED(FontHolder::Create(id::Font, made.Get(), this, font_));
    }
    value = font_ ? Variant(font_->GetDispatch().Get()) : Variant::Null();
    return S_OK;
}

HRESULT StyleObject::SetFont(IUnknown* font, StyleRecord record) {
    if (!font) return DISP_E_TYPEMISMATCH;
    VTL_RETURN_IF_FAILED(FontHolder::Create(id::Font, font, this, font_));
    return WriteFont(std::move(record));
}

// Needs `font_` to be set. The size is limited in the font object itself before it is read, so
// that the object a client holds and the record agree on it.
HRESULT StyleObject::WriteFont(StyleRecord record) {
    {
        // A font may round the size that it is given, and tell of it again.
        const ScopedValue limiting(limitingFont_, true);
        font_->LimitSize(LargestStyleFontSize);
    }
    record.font = StyleFontOf(font_->GetFontDesc());
    record.mask |= style_mask::Font;
    return WriteRecord(std::move(record));
}

void StyleObject::OnChildChanged(DISPID property, DISPID) {
    // While WriteFont limits the size, the font's own notice ends here; it would otherwise start a
    // second WriteFont inside the first.
    if (property != id::Font || !font_ || limitingFont_) return;
    if (auto record = GetRecord()) SetModified(SUCCEEDED(WriteFont(std::move(*record))));
}

// The record is a copy because the grid answers in it: its id goes in as this style's and comes
// back as the parent's. A standalone style has no parent and gives Null.
Variant StyleObject::GetParent(StyleRecord record) const {
    const bool found = IsAttached() && Port().Perform(msg::GetParentStyle, record) == Status::Ok;
    return found ? Owner().NamedStyles().GetStyleObject(record.id) : Variant::Null();
}

HRESULT StyleObject::SetParent(const Variant& value) const {
    if (!IsAttached()) return error::ApplyingStyle;
    StyleRecord parent;
    VTL_RETURN_IF_FAILED(Owner().NamedStyles().FindNamedStyle(value, parent));
    // Only the link between two table ids is sent. The style's record is not written, so its own
    // attributes and mask stay as they are.
    const StyleParentRequest link{key_, parent.id};
    if (Port().Perform(msg::SetStyleParent, link) != Status::Ok) return error::ApplyingStyle;
    Owner().FireViewChange();
    return S_OK;
}

// Only a standalone style with a target gets past the first check; an attached one has no
// `target_` and fails. The index of the named style travels inside `ownRecord_`, which is also the
// record that the grid merges into.
HRESULT StyleObject::MergeNamedStyle(const Variant& value) {
    if (!target_) return error::UpdatingStyle;
    StyleRecord named;
    VTL_RETURN_IF_FAILED(target_->NamedStyles().FindNamedStyle(value, named));
    ownRecord_.namedIndex = named.id;
    return target_->Port().Perform(msg::MergeStyle, ownRecord_) == Status::Ok ? S_OK : error::ApplyingStyle;
}

}  // namespace vtl
