/*
 * Finds fields by name through two name indexes that are filled only when a search needs them, and
 * sets hierarchy levels.
 */
#include "data/cursor/column_list.h"

namespace vtl {

void ColumnList::AssignLevelFrom(int level) {
    for (int index = level; index < Count(); ++index) fields_[index].level = level;
}

int ColumnList::Find(const RcString& name, bool unbound) const {
    // named_ counts for both indexes, so when either is out of date both are emptied and every
    // field is entered again.
    if (!boundNames_.Current() || !unboundNames_.Current()) {
        boundNames_.Clear();
        unboundNames_.Clear();
        named_ = 0;
    }
    for (; named_ < Count(); ++named_) {
        const ColumnInfo& field = fields_[named_];
        (field.unbound ? unboundNames_ : boundNames_).Add(field.name.View(), named_);
    }
    const int found = (unbound ? unboundNames_ : boundNames_).Find(name.View());
    return found == NoCaseNames::None ? NoColumn : found;
}

}  // namespace vtl
