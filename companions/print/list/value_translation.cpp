/*
 * Turns the text of a cell into what a page or a file shows for it. The constructor reads the
 * value items into a map and a default; Find picks the item for a text, ForFile makes a text of
 * it, and ForPage builds on ForFile and adds the picture or the check box.
 */
#include "companions/print/list/value_translation.h"

#include "companions/print/list/automated.h"
#include "framework/automation/coercion.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"

namespace vtl {
namespace {

bool MeansChecked(const std::string& text) {
    return !text.empty() && text != "0" && _stricmp(text.c_str(), "false") != 0;
}

}  // namespace

ValueTranslation::ValueTranslation(const Automated& valueItems)
    : translates_(valueItems.Bool(dispid::value_items::Translate)),
      annotates_(valueItems.Bool(dispid::value_items::AnnotatePicture)),
      showsCheckBox_(valueItems.Int(dispid::value_items::Presentation) == vnlCheckBox) {
    const int defaultIndex = valueItems.Int(dispid::value_items::DefaultItem);
    for (int index = 0; const Automated& source : valueItems.Objects()) {
        const Variant display = source.Get(dispid::value_item::DisplayValue);
        const Item item{.value = source.Text(dispid::value_item::Value),
                        .display = ObjectOf(display) ? "" : TextOf(display).Text(),
                        .picture = Picture::From(display)};
        // Of several items with the same value the first stays, since try_emplace leaves an
        // existing key alone.
        items_.try_emplace(item.value, item);
        // An index outside the list, such as -1, leaves no default.
        if (index++ == defaultIndex) defaultItem_ = item;
    }
}

const ValueTranslation::Item* ValueTranslation::Find(const std::string& value) const {
    if (const auto found = items_.find(value); found != items_.end()) return &found->second;
    return defaultItem_ ? &*defaultItem_ : nullptr;
}

std::string ValueTranslation::ForFile(const std::string& value) const {
    const Item* item = Find(value);
    if (!item) return value;
    // An unknown value becomes the default item's value here, even without translation.
    if (!translates_ && !annotates_) return item->value;
    return item->picture ? value : item->display;
}

CellContent ValueTranslation::ForPage(const std::string& value) const {
    const std::string text = ForFile(value);
    if (showsCheckBox_) return {.checked = MeansChecked(text)};
    const Item* item = translates_ || annotates_ ? Find(value) : nullptr;
    if (!item || !item->picture) return {.text = text};
    // With a picture, the text is the untranslated value; left empty, it makes CellBox show the
    // picture alone.
    return {.text = annotates_ ? text : "", .picture = item->picture};
}

}  // namespace vtl
