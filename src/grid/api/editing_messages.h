#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grid/api/cell_text.h"
#include "grid/api/message.h"
#include "grid/api/options.h"
#include "grid/api/records.h"

// The messages about the cell editor, the in-cell drop-down and the lookup windows that stand in for it.

namespace vtl::msg {

// Handled by the grid

/// Off (the default), no cell can be edited.
inline constexpr GridMessage<bool(Unused, Unused)> GetEditingAllowed{1077};
inline constexpr GridMessage<void(bool, Unused)> SetEditingAllowed{1078};
/// An editor grows with its text (the default).
inline constexpr GridMessage<bool(Unused, Unused)> GetGrowingEditors{1177};
inline constexpr GridMessage<void(bool, Unused)> SetGrowingEditors{1176};
/// Typing inserts (the default) instead of overwriting.
inline constexpr GridMessage<bool(Unused, Unused)> GetInsertMode{1471};
inline constexpr GridMessage<void(bool, Unused)> SetInsertMode{1472};
/// The editor shows no context menu. Answers the previous value.
inline constexpr GridMessage<bool(bool, Unused)> SetSwallowRightButton{1399};
/// Keeps the resident editor away until the next `PlaceEditor`.
inline constexpr GridMessage<void(bool, Unused)> SetNoResidentEditor{1561};
/// Non-zero limits a resident editor to its column's length, and lets outside changes to it start an edit.
/// Answers the previous value.
inline constexpr GridMessage<int(int, Unused)> SetEditorOwnerWord{1365};
/// For external editors; 16 bits are kept.
inline constexpr GridMessage<void(Unused, int)> SetEditorMaxLength{1517};
/// Commits the current split's edit; false when that was refused.
inline constexpr GridMessage<bool(Unused, Unused)> CommitEdit{1128};
/// Commits the edit when the focus has gone elsewhere in the foreground window.
inline constexpr GridMessage<void(Unused, Unused)> CheckFocus{1091};
/// `EditorExchange::result` of the editor that has this window, else 0.
inline constexpr GridMessage<LRESULT(HWND, Unused)> GetEditorResult{1278};
/// Whether an open editor uses that virtual key itself.
inline constexpr GridMessage<bool(int, Unused)> EditorKeepsKey{1440};

// Handled by a split

/// Null without an editor.
inline constexpr GridMessage<HWND(Unused, Unused)> GetEditorWindow{1083};
/// Whether an edit is in progress.
inline constexpr GridMessage<bool(Unused, Unused)> IsEditing{1366};
/// Whether an edit is in progress or a value is pending for the current cell.
inline constexpr GridMessage<bool(Unused, Unused)> IsEditActive{1387};
/// Whether a value is pending or the editor's text was changed.
inline constexpr GridMessage<bool(Unused, Unused)> IsEditModified{1389};
/// In a radio-button column, keeps or drops the cell's text as pending; elsewhere marks the editor unchanged.
inline constexpr GridMessage<void(bool, Unused)> SetEditModified{1388};
/// Starts an edit when needed, and puts the caret at the end. The text ends at its first NUL, as the owner's windows
/// send it; a null text is refused.
inline constexpr GridMessage<void(Unused, const char*)> SetEditorText{1106};
inline constexpr GridMessage<void(SelectionMode, const char*)> SetEditorTextAndSelection{1367};
/// The text of a column (0 for the current one) in the current row, as being edited.
inline constexpr GridMessage<std::string(int, Unused)> GetCellString{1107};
/// Loads the cell's text into the editor again.
inline constexpr GridMessage<void(Unused, Unused)> RevertEditor{1308};
/// Cancels an edit in progress and takes the editor away.
inline constexpr GridMessage<void(Unused, Unused)> RemoveEditor{1312};
/// Drops a pending value and puts the resident editor on that row (0 for the current one).
inline constexpr GridMessage<void(Unused, int)> PlaceEditor{1313};
/// Starts an edit in the resident editor, when the owner allows it for that key.
inline constexpr GridMessage<void(int, Unused)> MarkEditing{1556};
/// (virtual key, key data): passes the key to the editor window, 1554 as WM_KEYUP and 1555 as WM_KEYDOWN; -1 without
/// one. The editor's own description lists the two the other way round; the split's table of its messages, which
/// declares them, is followed here.
inline constexpr GridMessage<LRESULT(int, LPARAM)> ForwardKeyUp{1554};
inline constexpr GridMessage<LRESULT(int, LPARAM)> ForwardKeyDown{1555};
inline constexpr GridMessage<void(bool, Unused)> ShowDropDown{1226};
inline constexpr GridMessage<bool(Unused, Unused)> IsDropDownShown{1227};
/// False for the split's own editor and drop-down, and when the split takes no focus.
inline constexpr GridMessage<bool(HWND, Unused)> CanTakeFocusFrom{1201};
/// Whether the window is neither the editor nor the drop-down.
inline constexpr GridMessage<bool(HWND, Unused)> IsForeignWindow{1202};

// From a split to its editor window

/// (character, key data): the character that opened the editor, which the owner has seen already.
inline constexpr GridMessage<void(UINT, LPARAM)> FirstCharacter{1444};

// From a split to a column's lookup window, which also answers the list-box messages

inline constexpr GridMessage<void(Selector<0>, Unused)> HideLookup{1409};
inline constexpr GridMessage<void(Selector<1>, DropDownPlacement)> ShowLookup{1409};
/// One side of a lookup record: a value's kind, its length and its bytes, which stay the writer's.
struct LookupSide {
    std::int32_t kind = 0;
    std::int32_t length = 0;
    const void* bytes = nullptr;
};
/// A value and what is shown for it, laid out for lookup windows that we did not write: in the 32-bit product each
/// field takes 4 bytes. The sender fills one side, and the window the other; the window's bytes need only last until
/// it answers.
struct LookupRecord {
    std::int32_t reserved = 0;
    LookupSide value;
    LookupSide display;
};
static_assert(sizeof(void*) != 4 || sizeof(LookupRecord) == 28);
/// True when the window knows the pair.
inline constexpr GridMessage<bool(Unused, LookupRecord&)> TranslateLookup{1583};

// From a lookup window to the grid window

inline constexpr GridMessage<void(Selector<1>, Unused)> LookupCommit{1409};
/// The item with that index was chosen.
inline constexpr GridMessage<void(Selector<2>, int)> LookupAccept{1409};
/// Takes a point in the grid window's client coordinates.
inline constexpr GridMessage<bool(Selector<3>, POINT)> LookupIsOnCellButton{1409};
inline constexpr GridMessage<void(Selector<4>, Unused)> LookupClose{1409};
inline constexpr GridMessage<void(Selector<5>, LookupSetting)> LookupSettingChanged{1409};

}  // namespace vtl::msg
