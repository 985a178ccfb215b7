/*
 * Keeps the pairs of a column in order and turns values into what cells show, and shown text back
 * into a pair's index. The flags decide whether a lookup answers with values, displays or both.
 * The default is held as an index, so inserting and removing pairs shift it to stay with its pair.
 */
#include "grid/model/value_item_list.h"

#include <algorithm>
#include <limits>

namespace vtl {

namespace {

constexpr auto ShowsDisplays = ValueItemFlags::Translate | ValueItemFlags::Pictures;

template <typename Predicate>
int IndexOf(const std::vector<ValueItem>& items, Predicate matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? ValueItemList::NoItem : static_cast<int>(found - items.begin());
}

// The value comes in as a copy, so appending the picture leaves the pair in the list as it was.
CellText Shown(CellText value, const CellText& display, ValueItemFlags flags) {
    if (flags.Has(ValueItemFlags::Pictures) && display.IsPicture()) {
        value.Append(display);
        return value;
    }
    return flags.Has(ShowsDisplays) ? display : value;
}

}  // namespace

void ValueItemList::InsertAt(int index, ValueItem item) {
    // A negative index appends as well. With a default of 2, inserting at 1 or 2 makes it 3, and
    // inserting at 3 leaves it.
    if (!Contains(index)) index = Count();
    // A default past the end moves too: it names no pair until one is put at its place, not one added before it.
    if (defaultIndex >= index && defaultIndex < std::numeric_limits<int>::max()) ++defaultIndex;
    items_.insert(items_.begin() + index, std::move(item));
}

bool ValueItemList::SetAt(int index, ValueItem item) {
    if (index < 0 || index > Count()) return false;
    // Adds an empty pair for the assignment below to fill. The default does not move, so one that
    // equals the old count now names the new pair.
    if (index == Count()) items_.emplace_back();
    items_[index] = std::move(item);
    return true;
}

bool ValueItemList::RemoveAt(int index) {
    if (!Contains(index)) return false;
    items_.erase(items_.begin() + index);
    // With a default of 3, removing pair 1 makes it 2, removing pair 3 leaves no default, and
    // removing pair 4 changes nothing.
    if (defaultIndex >= index) defaultIndex = defaultIndex == index ? NoItem : defaultIndex - 1;
    return true;
}

void ValueItemList::Clear() {
    items_.clear();
    defaultIndex = NoItem;
}

CellText ValueItemList::Translate(const CellText& value) const {
    if (const int index = FindByValue(value); index != NoItem) return Shown(value, items_[index].display, flags);
    // The default counts only after no pair matched; without a valid one the value is shown as it
    // is.
    if (!Contains(defaultIndex)) return value;
    return flags.Has(ShowsDisplays) ? items_[defaultIndex].display : items_[defaultIndex].value;
}

int ValueItemList::FindByValue(const CellText& value) const {
    return IndexOf(items_, [&](const ValueItem& item) { return value.Compare(item.value) == 0; });
}

int ValueItemList::FindByDisplay(const CellText& text) const {
    // In these modes the text is matched against the values, not the displays.
    if (!flags.Has(ValueItemFlags::Translate) || flags.Has(ValueItemFlags::Pictures)) {
        return FindByValue(CellText::FromText(text.GetText()));
    }
    const CellText& shown = text.IsList() ? text.GetItem(1) : text;
    return IndexOf(items_, [&](const ValueItem& item) { return shown.CompareDeep(item.display) == 0; });
}

CellText ValueItemList::GetDisplay(int index) const {
    return Contains(index) ? Shown(items_[index].value, items_[index].display, flags) : CellText{};
}

}  // namespace vtl
