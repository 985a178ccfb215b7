#pragma once

#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

// The other controls of the form that a column borrows: a combo as its drop-down, and an editor for its cells.
// Columns count from 1.

namespace vtl {

class BoundControl;

/// The members of a `Column` that these stand for. Its interface does not declare them.
namespace column_link {
inline constexpr DISPID DropDownControl = 47;
inline constexpr DISPID ExternalEditor = 70;
}  // namespace column_link

/// The name of the borrowed control.
HRESULT GetDropDownControl(BoundControl& control, int column, Variant& name);
HRESULT GetExternalEditor(BoundControl& control, int column, Variant& name);

/// These take a control, its name, or an empty value for none. While the form is being designed or loaded, a name is
/// only kept.
[[nodiscard]] HRESULT StoreDropDownControl(BoundControl& control, int column, const Variant& value);
[[nodiscard]] HRESULT StoreExternalEditor(BoundControl& control, int column, const Variant& value);

/// Connects the names that the columns have kept, now that the form's other controls exist.
void ReapplyColumnTexts(BoundControl& control);

/// The names of the controls that a column borrows.
struct ColumnLinkNames {
    bool IsEmpty() const { return dropDown.IsEmpty() && editor.IsEmpty(); }

    RcString dropDown;
    RcString editor;
};
ColumnLinkNames GetColumnLinks(BoundControl& control, int column);
/// Lends a column the controls that another one borrowed. A name that names no control of the form yet is kept, and
/// connected when the form is complete.
void LendColumnLinks(BoundControl& control, int column, const ColumnLinkNames& links);

}  // namespace vtl
