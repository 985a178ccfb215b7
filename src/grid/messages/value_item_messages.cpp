// A column's value items.

#include "grid/api/column_messages.h"
#include "grid/messages/column_handler.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Only the presentation that the column has now lets go of its painters.
void FreeChoices(NamedColumn named) {
    named.grid.AllSplits().FreeValueItemLayouts(named.number);
    named.grid.AllSplits().FreeCheckBoxHelpers(named.number);
}

// The painters go before the refresh, so that it does not draw with ones prepared for the former
// items.
void RefreshChoices(NamedColumn named) {
    FreeChoices(named);
    named.Refresh();
}

// A column without a list counts as empty, which lets SetItem accept index 0 on a column that has
// never had items.
int CountItems(NamedColumn named) {
    const ValueItemList* const items = named.column.ValueItems();
    return items ? items->Count() : 0;
}

// The index counts from 0. On failure the record is left as it came.
Status GetItem(NamedColumn named, ValueItemRecord& record) {
    const ValueItemList* const items = named.column.ValueItems();
    if (!items || !items->Contains(record.index)) return Status::Failed;
    record.value = items->Items()[record.index].value;
    record.display = items->Items()[record.index].display;
    return Status::Ok;
}

Status SetItem(NamedColumn named, const ValueItemRecord& record) {
    // An index equal to the count is allowed and adds an item. With three items, 0 to 2 replace, 3
    // adds and 4 fails. The test precedes GetOrCreateValueItems, so a bad index creates no list.
    if (record.index < 0 || record.index > CountItems(named)) return Status::Failed;
    named.column.GetOrCreateValueItems().SetAt(record.index, {record.value, record.display});
    RefreshChoices(named);
    return Status::Ok;
}

Status RemoveItem(NamedColumn named, int itemNumber) {
    // This number counts from 1, unlike the index of GetItem and SetItem. Passing the test means
    // that there is at least one item, so the list used below cannot be null.
    if (itemNumber < 1 || itemNumber > CountItems(named)) return Status::Failed;
    named.column.ValueItems()->RemoveAt(itemNumber - 1);
    RefreshChoices(named);
    return Status::Ok;
}

void ClearItems(NamedColumn named) {
    // Must be read before the list is deleted. A list without items is deleted as well, but then
    // there is nothing to refresh.
    const bool hadItems = CountItems(named) > 0;
    named.column.DeleteValueItems();
    if (hadItems) RefreshChoices(named);
}

// The answer tells whether the column has a list, not whether anything was added: an empty list
// gives true and leaves the target unchanged.
bool AppendItemsTo(NamedColumn named, std::vector<ValueItem>& target) {
    const ValueItemList* const items = named.column.ValueItems();
    if (items) target.insert(target.end(), items->Items().begin(), items->Items().end());
    return items != nullptr;
}

bool HasOwnPainter(ValueItemFlags flags) {
    return flags.Presentation() == ValuePresentation::RadioButtons ||
           flags.Presentation() == ValuePresentation::CheckBox;
}

// The exclusive or keeps just the bits that changed, so turning Translate on or off counts, while
// a change in bits outside the two named does not. A new presentation counts only if the old or
// the new one has its own painter.
bool LookDiffers(ValueItemFlags before, ValueItemFlags after) {
    if (((before.bits ^ after.bits) & (ValueItemFlags::Translate | ValueItemFlags::Pictures)) != 0) return true;
    return before.Presentation() != after.Presentation() && (HasOwnPainter(before) || HasOwnPainter(after));
}

void SetFlags(NamedColumn named, ValueItemFlags flags) {
    const ValueItemFlags before = named.column.GetValueItemFlags();
    // The same flags again leave an edit in progress alone.
    if (flags.bits == before.bits) return;
    const bool differs = LookDiffers(before, flags);
    // The painters of the presentation that the column leaves go first.
    if (differs) FreeChoices(named);
    named.column.SetValueItemFlags(flags);
    if (differs) RefreshChoices(named);
    // Reached for any change of the bits, even one that leaves the look alone, so the current
    // split's editor goes in that case too.
    named.grid.CurrentSplit().Editing().RemoveEditor(true);
}

// Takes the bare number rather than a resolved column, so it makes sure of the column count itself
// and answers NoItem for a missing column or one without a list.
int GetDefaultItem(Grid& grid, int number) {
    EnsureColumnCount(grid, number);
    const GridColumn* const column = grid.Columns().GetAt(number);
    return column && column->ValueItems() ? column->ValueItems()->defaultIndex : ValueItemList::NoItem;
}

void SetDefaultItem(NamedColumn named, int index) {
    // Setting NoItem on a column without a list ends here, so no empty list is created for it.
    if (index == GetDefaultItem(named.grid, named.number)) return;
    named.column.GetOrCreateValueItems().defaultIndex = index;
    RefreshChoices(named);
}

}  // namespace

void AddValueItemMessages(GridRouter& router) {
    OnColumn(router, msg::GetValueItemCount, CountItems);
    OnColumn(router, msg::GetValueItem, GetItem);
    OnColumn(router, msg::SetValueItem, SetItem);
    OnColumn(router, msg::RemoveValueItem, RemoveItem);
    OnColumn(router, msg::ClearValueItems, ClearItems);
    OnColumn(router, msg::AppendValueItemsTo, AppendItemsTo);
    OnColumn(router, msg::GetValueItemFlags, [](NamedColumn named) { return named.column.GetValueItemFlags(); });
    OnColumn(router, msg::SetValueItemFlags, SetFlags);
    router.On(msg::GetDefaultValueItem, GetDefaultItem);
    OnColumn(router, msg::SetDefaultValueItem, SetDefaultItem);
}

}  // namespace vtl
