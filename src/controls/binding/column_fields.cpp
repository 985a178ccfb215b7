// Which field of the cursor each column shows, and which fields are fetched.

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

int LookUpField(const ColumnAccess& columns, int column, const ColumnList& fields) {
    const RcString name = columns.GetColumnDataField(column);
    const int bound = name.IsEmpty() ? NoColumn : fields.FindByName(name);
    return bound != NoColumn ? bound : fields.FindUnboundByName(columns.GetColumnCaption(column));
}

void LockColumn(const GridPort& port, int column) {
    const std::uint32_t flags = port.Perform(msg::GetColumnStyleWord, column);
    if (!(flags & column_style::Locked))
        port.GridCallQuiet(msg::SetColumnStyleWord, column, flags | column_style::Locked);
}

}  // namespace

int DataBinding::FieldIndexOfColumn(int column) {
    const ColumnAccess& columns = control_.Columns();
    // Asking the grid about a column beyond the last would add it.
    if (column > columns.GetColumnCount()) return NoColumn;
    // Reading the fields comes first, since it resets what the columns have cached.
    const auto cursor = Cursor();
    const ColumnList* fields = cursor ? cursor->GetColumnInfo() : nullptr;
    ColumnFormatInfo* const info = fields ? columns.GetColumnFormatInfo(column) : nullptr;
    if (!info) return NoColumn;
    if (info->fieldIndex == ColumnFormatInfo::UnknownField) info->fieldIndex = LookUpField(columns, column, *fields);
    return info->fieldIndex;
}

const ColumnInfo* DataBinding::FieldOfColumn(int column) {
    const int field = FieldIndexOfColumn(column);
    return field == NoColumn ? nullptr : Cursor()->GetColumnInfo()->At(field);
}

void DataBinding::ResetFieldIndexCache(int column) {
    const ColumnAccess& columns = control_.Columns();
    const int last = column == AllColumns ? columns.GetColumnCount() : column;
    for (int each = std::max(column, 1); each <= last; ++each) {
        if (ColumnFormatInfo* info = columns.GetColumnFormatInfo(each))
            info->fieldIndex = ColumnFormatInfo::UnknownField;
    }
}

void DataBinding::UpdateFetchedFields(int currentColumn, bool reset) {
    const auto cursor = Cursor();
    const ColumnList* fields = cursor && cursor->GetDataSource() ? cursor->GetColumnInfo() : nullptr;
    if (!fields) return;

    const GridPort& port = control_.Port();
    // Several columns may show one field, and each change empties the cursor's window: decide first. A field that no
    // column shows is left as it is, unless everything starts afresh.
    enum class Use : std::uint8_t { Unshown, Shown, Fetched };
    std::vector<Use> uses(fields->Count());
    for (int column = 1; column <= control_.Columns().GetColumnCount(); ++column) {
        const int field = FieldIndexOfColumn(column);
        if (field < 0 || field >= std::ssize(uses)) continue;
        const bool wanted = column == currentColumn || port.Perform(msg::IsColumnFullyVisible, column);
        uses[field] = wanted || uses[field] == Use::Fetched ? Use::Fetched : Use::Shown;
        const ColumnInfo* info = FieldOfColumn(column);
        if (info && info->IsUnbound() && !cursor->IsUpdatable()) LockColumn(port, column);
    }
    for (int field = 0; field < std::ssize(uses); ++field) {
        if (uses[field] != Use::Unshown || reset) cursor->SetColumnFetched(field, uses[field] == Use::Fetched, !reset);
    }
}

}  // namespace vtl
