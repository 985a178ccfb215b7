/*
 * Changes a radio-button or check-box cell directly from a key or a click, without opening an
 * editor. Both entry points first test the column's presentation, then whether the owner takes
 * stores and the cell is editable, and then work out the new value. They hand it to one routine
 * that plays a whole edit: begin, notify, check, store, repaint, end. Owner code runs in most of
 * those steps, so the split is tested for being gone between them. A true result means that the
 * column is of the right kind, not that a value changed.
 */
#include "splits/cells/choice_cells.h"

#include <cstring>
#include <string_view>

#include "grid/api/owner_requests.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int Click = 0;
constexpr char CheckedText[] = "-1";
constexpr char UncheckedText[] = "0";

bool CurrentColumnShows(const Split& split, ValuePresentation presentation) {
    return split.Columns().GetCurrentGridColumn().GetValueItemFlags().Presentation() == presentation;
}

bool MayChange(Split& split) {
    return split.OwnerGrid().Owner().storeCallback && split.Editing().IsCurrentCellEditable();
}

CellText CurrentValue(Split& split) {
    return split.Values().GetCellDisplayText(split.current.column, split.OwnerGrid().currentRow);
}

/// Tells the owner of a whole edit of the current cell, from its beginning to its end.
void StoreChoice(Split& split, const CellText& value) {
    if (split.IsGone()) return;
    Grid& grid = split.OwnerGrid();
    const int column = split.Columns().GetColumnNumber(split.current.column);
    const int row = grid.currentRow;
    // Set before the first notice, so that a handler reading the cell already gets the new value.
    split.current.pendingValue = value;
    WindowTarget{split.Window()}.Send(msg::EditBegan);
    if (split.IsGone()) return;
    split.NotifyOwner(Notification::EditTextChanged);
    if (split.IsGone()) return;

    EditSession& editing = split.Editing();
    OwnerLink& owner = grid.Owner();
    // The flag covers just the check and the store, and is taken back before any of the exits
    // below.
    editing.committing = true;
    std::string text = value.GetText();
    // The store is asked only after the check has accepted and the split has survived it.
    const bool accepted = owner.CheckCellValue(column, row, value, text) && !split.IsGone();
    const bool stored = accepted && owner.StoreCellValue(column, row, value);
    editing.committing = false;
    if (split.IsGone()) return;

    // The position is looked up again from the column number, as the owner's handlers may have
    // moved or removed columns. The repaint below uses this position too.
    const int position = split.Columns().FindColumn(column);
    if (stored) {
        if (SplitColumn* record = split.Columns().Find(position)) {
            record->cache.Invalidate(row - split.viewport.firstVisibleRow);
        }
        // This split is left out because its own entry was invalidated just above. Its pending
        // value stays and goes on supplying the cell's text.
        grid.AllSplits().ForEachOtherSplitInvalidateCell(&split, column, row);
    } else {
        editing.commitRefused = true;
        // Without the pending value the cell falls back to its cached or fetched value, so the
        // refused choice disappears at the repaint.
        split.current.pendingValue.Release();
    }
    split.Invalidator().InvalidateCellRange(position, row);
    // The edit ends the same whatever the store answered; a value that the check refused ends none.
    if (accepted) WindowTarget{split.Window()}.Send(msg::EditEnded, EditResult::Stored);
}

// Compares first characters without regard to case, so "r" finds "Red". The first match wins, and
// typing the same key again picks the same item. Pictures and empty labels have no first character
// and are skipped.
int ItemStartingWith(const ValueItemList& items, int key) {
    const char typed = static_cast<char>(key);
    for (int item = 0; item < items.Count(); ++item) {
        const CellText label = items.GetDisplay(item);
        const char* text = label.GetText();
        if (label.IsPicture() || *text == '\0') continue;
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text, 1, &typed, 1) == CSTR_EQUAL) return item;
    }
    return ValueItemList::NoItem;
}

bool IsOneOf(int key, std::string_view characters) {
    // The range test comes before the cast, so that a larger key code cannot be cut down to a char
    // that happens to be in the set.
    return key > 0 && key <= CHAR_MAX && characters.find(static_cast<char>(key)) != std::string_view::npos;
}

}  // namespace

bool IsCheckedValue(const CellText& value) {
    // A value that is not text, such as a picture, counts as checked unless it is empty.
    if (!value.IsText()) return !value.IsEmpty();
    const char* text = value.GetText();
    // "0" must match exactly, so "00" is checked, while "False" in any case is unchecked.
    return *text != '\0' && std::strcmp(text, UncheckedText) != 0 && _stricmp(text, "false") != 0;
}

bool ChooseRadioValue(Split& split, int key, int item) {
    if (!CurrentColumnShows(split, ValuePresentation::RadioButtons)) return false;
    if (!MayChange(split)) return true;
    // Read before the item list is fetched, because reading the value may run owner code. Other
    // keys do not need it.
    const CellText shown = key == ' ' ? CurrentValue(split) : CellText{};
    const ValueItemList* items = split.Columns().GetCurrentGridColumn().ValueItems();
    if (!items || items->Count() == 0) return true;

    if (key == ' ') {
        // The space bar steps to the next item and wraps: with three items and item 2 showing, (2
        // + 1) % 3 gives item 0.
        item = (items->FindByDisplay(shown) + 1) % items->Count();
    } else if (key != Click) {
        item = ItemStartingWith(*items, key);
    }
    // A key that matched no label, or a click on an item that the list lacks, stores nothing.
    if (items->Contains(item)) StoreChoice(split, items->GetDisplay(item));
    return true;
}

bool ToggleCheckValue(Split& split, int key) {
    if (!CurrentColumnShows(split, ValuePresentation::CheckBox)) return false;
    const bool toggles = key == Click || key == ' ';
    const bool checks = IsOneOf(key, "yYtT");
    // Other keys, and cells that may not change, are reported as handled without an edit.
    if (!(toggles || checks || IsOneOf(key, "nNfF")) || !MayChange(split)) return true;

    const CellText value = CurrentValue(split);
    if (!value.IsText() && !value.IsEmpty()) return true;
    // A click or space turns "0" into "-1" and back, with an empty cell counting as unchecked. A
    // letter sets its state whatever the cell held: "y" stores "-1" even over "-1".
    const bool checked = toggles ? !IsCheckedValue(value) : checks;
    StoreChoice(split, CellText::FromText(checked ? CheckedText : UncheckedText));
    return true;
}

}  // namespace vtl
