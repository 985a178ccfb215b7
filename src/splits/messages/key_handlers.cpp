// The keys and characters that reach a split.

#include "grid/api/messages.h"
#include "grid/input/split_keyboard.h"
#include "grid/input/typed_characters.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/choice_cells.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/messages/split_routers.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Decides who gets a key or character: the split's keyboard, the current cell's push button, the
// editor or the owner. Every handler answers Done, which stops the message, or PassOn. A character
// is offered to the owner first, then Escape, Tab and Enter are picked out, and what remains is
// typed into the current cell once permission has been given. The space bar arrives on both paths:
// its key-down and key-up work a push button, so the character path ignores it there.
constexpr GridMessage<void(int, LPARAM)> KeyDown{WM_KEYDOWN};
constexpr GridMessage<void(int, Unused)> KeyUp{WM_KEYUP};
constexpr GridMessage<void(int, LPARAM)> SystemKeyDown{WM_SYSKEYDOWN};
constexpr GridMessage<void(int, Unused)> SystemKeyUp{WM_SYSKEYUP};
constexpr GridMessage<void(UINT, LPARAM)> Character{WM_CHAR};

Handling DoneIf(bool handled) { return handled ? Handling::Done : Handling::PassOn; }

/// The space bar holds the current cell's push button down. True when the key changed the button.
bool HoldCellButton(Split& split, int key, bool pressed) {
    const int position = split.current.column;
    if (key != VK_SPACE || !split.Columns().IsButtonCell(position)) return false;
    // Windows repeats the key-down while the bar is held. The unchanged flag ends those calls
    // without a repaint, and a key-up with no press before it reports no click.
    if (!ChangeSetting(split.current.buttonPressed, pressed)) return false;
    const RECT cell = split.Geometry().GetCellRect(position, split.OwnerGrid().currentRow);
    split.Invalidate(&cell);
    return true;
}

Handling OnKeyDown(Split& split, int key, LPARAM keyData) {
    const bool listens = split.OwnerGrid().options.forwardedKeys || split.HasFocus();
    if (listens && split.Keyboard().OnKey(key, keyData, false)) return Handling::Done;
    HoldCellButton(split, key, true);
    return Handling::PassOn;
}

Handling OnKeyUp(Split& split, int key) {
    if (split.HasFocus() && split.Keyboard().WantsKey(key, false)) return Handling::Done;
    if (HoldCellButton(split, key, false)) split.NotifyOwner(Notification::CellButtonClicked);
    return Handling::PassOn;
}

Handling OnEscape(Split& split) {
    if (split.Editing().IsEditing()) {
        split.Editing().EndEdit(true);
        return Handling::Done;
    }
    split.DropDown().CloseDropDown(true);
    // Goes to the grid's own window, with a result that tells this Escape from one that ended an
    // edit.
    split.OwnerGrid().OwnWindow().Send(msg::EditEnded, EditResult::EscapeOutsideEdit);
    return Handling::PassOn;
}

Handling OnTabOrEnter(Split& split) {
    // When a list item was accepted, the key passes on without a commit here.
    if (split.DropDown().AcceptCurrentItem()) return Handling::PassOn;
    // A refusal already on record stops the key without trying the commit again. Otherwise
    // CommitEdit runs, and a false answer stops the key.
    return DoneIf(split.Editing().commitRefused || !split.Editing().CommitEdit());
}

/// Brings the current cell into view and asks the owner; false when the character is to be dropped.
bool PrepareToType(Split& split, UINT character) {
    if (!split.Editing().IsCurrentCellEditable()) return false;
    if (!split.Geometry().IsColumnFullyVisible(split.current.column, true)) return false;
    const bool partialOk = split.OwnerGrid().options.exposeCellMode == ExposeCellMode::Never;
    split.Scroller().EnsureColumnVisible(split.current.column, partialOk);
    // Asked last, once the cell is known to be editable. The answer may come from code that ended
    // the split, so IsGone is read after it.
    return WindowTarget(split.Window()).Send(msg::MayEdit, static_cast<int>(character)) && !split.IsGone();
}

void TypeIntoCell(Split& split, UINT character, LPARAM keyData) {
    const int key = static_cast<int>(character);
    // In the filter bar a character is text even where the column's cells are radio buttons or
    // check boxes, so neither is tried there.
    if (!split.current.inFilterBar && (ChooseRadioValue(split, key, 0) || ToggleCheckValue(split, key))) return;
    if (character == ' ' && split.Columns().IsButtonCell(split.current.column)) return;

    EditSession& editing = split.Editing();
    if (!editing.IsEditing()) editing.SetEditorText("", SelectionMode::CaretAtStart);
    // Asked again because SetEditorText may not have started an edit, and then the character is
    // dropped.
    if (editing.IsEditing()) WindowTarget(editing.EditorWindow()).Send(msg::FirstCharacter, character, keyData);
}

Handling OnCharacter(Split& split, UINT typed, LPARAM keyData) {
    // The owner may change or swallow the character: what follows uses the one returned, and 0
    // ends the message here.
    const UINT character = OfferToOwner(split.OwnerGrid(), WithTrailByte(split.Window(), typed), keyData);
    if (character == 0 || split.IsGone()) return Handling::Done;
    if (character == VK_ESCAPE) return OnEscape(split);
    // Escape, Tab and Enter (27, 9 and 13) are control characters themselves, so they have to be
    // picked out before the next test passes such characters on.
    if (character == VK_TAB || character == VK_RETURN) return OnTabOrEnter(split);
    if (IsControlCharacter(character)) return Handling::PassOn;
    if (PrepareToType(split, character)) TypeIntoCell(split, character, keyData);
    return Handling::Done;
}

}  // namespace

void AddSplitKeyHandlers(SplitRouters& routers) {
    SplitRouter& router = routers.laidOut;
    router.On(KeyDown, OnKeyDown);
    router.On(KeyUp, OnKeyUp);
    // For system keys the last argument tells the keyboard so, the focus is required even when the
    // grid takes forwarded keys, and the push button is not involved.
    router.On(SystemKeyDown, [](Split& split, int key, LPARAM keyData) {
        return DoneIf(split.HasFocus() && split.Keyboard().OnKey(key, keyData, true));
    });
    router.On(SystemKeyUp,
              [](Split& split, int key) { return DoneIf(split.HasFocus() && split.Keyboard().WantsKey(key, true)); });
    router.On(Character, OnCharacter);
}

}  // namespace vtl
