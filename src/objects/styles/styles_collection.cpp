/*
 * Exposes the named styles of a control as a collection. Positions and table ids are different
 * numbers, and the grid translates between them: StyleIdAt goes from position to id for MakeItem
 * and RemoveCurrent, and SelectByName goes the other way. Add and RemoveCurrent both work through
 * the current index, which they leave on the new style or at 0.
 */
#include "objects/styles/styles_collection.h"

#include "framework/win32/guard.h"
#include "grid/api/style_messages.h"
#include "objects/object_class.h"
#include "objects/styles/named_style_access.h"
#include "objects/styles/style_object.h"
#include "resources/errors.h"

namespace vtl {

namespace {

ClassInfo& StylesClassInfo() {
    static ClassInfo classInfo(
        DescribeObjectClass({"Zelk Vantle List Styles Collection", "Vantle List Styles", "VantleListStyles"},
                            iid::Styles, AssignableItems));
    return classInfo;
}

HRESULT ErrorOf(RemoveStyleResult result) {
    switch (result) {
        case RemoveStyleResult::Removed: return S_OK;
        case RemoveStyleResult::IsParent: return error::StyleIsParent;
        case RemoveStyleResult::IsNamedParent: return error::StyleInUse;
        default: return error::RemovingStyle;
    }
}

}  // namespace

StylesCollection::StylesCollection(BoundControl& owner)
    : ControlCollection(StylesClassInfo(), owner, error::InvalidStyleIndex) {}

LONG StylesCollection::GetCount() { return Port().Perform(msg::GetNamedStyleCount); }

// The request and the answer share one record: the position goes in as `id`, and the table id
// comes back in `namedIndex`.
int StylesCollection::StyleIdAt(LONG index) const {
    StyleRecord record;
    record.id = index;
    return Port().Perform(msg::GetStyleIdOfOrdinal, record) == Status::Ok ? record.namedIndex : 0;
}

InterfacePtr<AutoObject> StylesCollection::MakeItem(LONG index) {
    return MakeCom<StyleObject>(Owner(), StyleIdAt(index));
}

HRESULT StylesCollection::SelectByName(const RcString& name) {
    StyleRecord record;
    record.id = Port().Perform(msg::FindNamedStyleId, name);
    // Here `id` is a real table id and `namedIndex` returns the position. Ids of 0 and below count
    // as not found, which agrees with the 0 of StyleIdAt.
    if (record.id <= 0 || Port().Perform(msg::GetOrdinalOfStyleId, record) != Status::Ok) return DISP_E_BADINDEX;
    SetCurrentIndex(record.namedIndex);
    return S_OK;
}

HRESULT StylesCollection::Add(const Arguments& arguments, Variant& item) {
    const RcString name = arguments.Text(0);
    if (name.Length() > MaxStyleNameLength) return SetError(error::StyleNameTooLong);
    if (name.IsEmpty()) return SetError(error::InvalidStyleName);
    StyleRecord record;
    record.name = name.View();
    // The length and the empty name have been ruled out above, so a refusal by the grid is
    // reported as a duplicate name.
    if (Port().Perform(msg::CreateNamedStyle, record) != Status::Ok) return SetError(error::DuplicateStyleName);
    // Creating a style does not select it. Looking it up by name makes it current, so that
    // GetCurrentItem returns the new one.
    VTL_RETURN_IF_FAILED(SelectByName(name));
    return GetCurrentItem(item);
}

HRESULT StylesCollection::RemoveCurrent() {
    const NamedStyleAccess& styles = Owner().NamedStyles();
    // The record is read first because the check for standard styles needs the name, and the
    // removal needs the record itself.
    const auto record = styles.ReadStyle({StyleIdAt(CurrentIndex())});
    if (!record) return SetError(error::AccessingStyle);
    if (styles.IsStandardStyle(record->name)) return SetError(error::CannotRemoveStandardStyle);
    VTL_RETURN_IF_FAILED(SetError(ErrorOf(Port().Perform(msg::RemoveNamedStyle, *record))));
    // The old position now belongs to another style or lies past the end, so it must not stay
    // current.
    SetCurrentIndex(0);
    return S_OK;
}

}  // namespace vtl
