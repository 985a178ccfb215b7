#include "data/cursor/column_list.h"

#include "framework/server/server_module.h"

namespace vtl {

void ColumnList::AssignLevelFrom(int level) {
    for (int index = level; index < Count(); ++index) fields_[index].level = level;
}

int ColumnList::Find(const RcString& name, bool unbound) const {
    int similar = NoColumn;
    for (int index = 0; index < Count(); ++index) {
        const ColumnInfo& field = fields_[index];
        if (field.unbound != unbound) continue;
        if (field.name == name) return index;
        if (similar == NoColumn && LocaleCompareNoCase(field.name.Text(), name.Text()) == 0) similar = index;
    }
    return similar;
}

}  // namespace vtl
