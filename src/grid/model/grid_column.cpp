/*
 * Manages what a column owns beyond its plain fields: a format record released through its own
 * callback, and a value list made on demand. The column keeps the list's flags itself, so they
 * outlast a deleted list.
 */
#include "grid/model/grid_column.h"

#include "grid/api/external_editor.h"

namespace vtl {

GridColumn::~GridColumn() { SetFormatInfo({}); }

void GridColumn::CopyFrom(const GridColumn& other) {
    ColumnDescription::operator=(other);
    FormatInfo info = other.formatInfo_;
    // Without a copy function the column keeps the format it had, though the description is
    // already taken.
    if (!info.copy) return;
    if (info.data) info.data = info.copy(info.data);
    SetFormatInfo(info);
}

ValueItemList& GridColumn::GetOrCreateValueItems() {
    if (!valueItems_) {
        valueItems_ = std::make_unique<ValueItemList>();
        valueItems_->flags = valueItemFlags_;
    }
    return *valueItems_;
}

void GridColumn::SetValueItemFlags(ValueItemFlags flags) {
    valueItemFlags_ = flags;
    if (valueItems_) valueItems_->flags = flags;
}

void GridColumn::SetFormatInfo(const FormatInfo& info) {
    const FormatInfo old = std::exchange(formatInfo_, info);
    // Setting the same data again must not destroy it.
    if (old.destroy && old.data && old.data != info.data) old.destroy(old.data);
}

ExternalEditorWrapper* GridColumn::GetFormatObject() const {
    return externalEditor && externalEditor->IsExtended() ? externalEditor.get() : nullptr;
}

}  // namespace vtl
