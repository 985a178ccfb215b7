#pragma once

#include "framework/win32/platform.h"

// The choices that the property pages offer for some properties, each put into a combo box by a filler that the
// member's property-table row names. A filler empties the box first, reads only, and answers how many choices it
// added, or -1 when it could not get them.

namespace vtl {

class AutoObject;

/// The twenty names of the formats that `NumberFormat` knows, "Standard" first.
int FillNumberFormatChoices(HWND combo, AutoObject* control);
/// The fields of the control's `RowSource`, in their order; opens the data source when it is not open yet.
int FillDataFieldChoices(HWND combo, AutoObject* control);
/// The names of the form's other combo controls.
int FillComboControlChoices(HWND combo, AutoObject* control);
/// The names of the form's controls that can edit a column's cells: outside editors first, then combos.
int FillDropDownControlChoices(HWND combo, AutoObject* control);
/// The layouts that `LayoutName` may name; empty names are left out.
int FillLayoutNameChoices(HWND combo, AutoObject* control);

}  // namespace vtl
