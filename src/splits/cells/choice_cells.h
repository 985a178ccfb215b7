#pragma once

/// Changing the current cell of a radio-button or check-box column, which takes no editor.

namespace vtl {

class CellText;
class Split;

/// Whether a check box shows a value as checked: all do but "0", "false" and the empty ones.
bool IsCheckedValue(const CellText& value);

/// Picks the item that a typed character stands for, or `item` when `key` is 0. False for any other kind of column.
bool ChooseRadioValue(Split& split, int key, int item);
/// Sets the check box as a typed character says; a `key` of 0 is a click. False for any other kind of column.
bool ToggleCheckValue(Split& split, int key);

}  // namespace vtl
