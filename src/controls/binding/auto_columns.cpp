// Making a control's columns from the fields of its cursor.

#include <algorithm>

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/server/no_case_names.h"
#include "grid/api/messages.h"
#include "objects/columns/column_links.h"

namespace vtl {
namespace {

/// No column is made wider than this for the sake of its values.
constexpr int MostWidthChars = 20;
// Caps the length that a field reports: a long text field with 2,147,483,647 characters counts as
// 65,535.
constexpr int MostEditorChars = 0xFFFF;
/// In pixels: room for the glyph that expands a group.
constexpr int OutlineIndent = 20;

/// The types that stand to the right under a general alignment.
struct FieldLook {
    VARTYPE type;
    // Room for the longest text of the type, sign included: -32768 takes 6 characters and
    // -2147483648 takes 11. It limits both the measured width and the length that can be typed.
    int widthChars;
    // Null leaves the column without a number format.
    const char* numberFormat = nullptr;
};

// Being listed here also decides the alignment: `LookOf` doubles as the test for right-aligned
// types. A type that is added gets a fixed width and moves to the right; one that is missing goes
// by the field's own length and stands on the left.
constexpr FieldLook FieldLooks[] = {
    {VT_I2, 6},
    {VT_I4, 11},
    {VT_R4, 14},
    {VT_R8, 23},
    {VT_CY, 22, "Currency"},
    {VT_DATE, 19, "General Date"},
    {VT_BOOL, 10, "Yes/No"},
};

const FieldLook* LookOf(const ColumnInfo& field) {
    const auto found = std::ranges::find(FieldLooks, field.type, &FieldLook::type);
    return found == std::end(FieldLooks) ? nullptr : found;
}

int TypeWidthChars(const ColumnInfo& field) {
    const FieldLook* look = LookOf(field);
    // A negative length from the provider becomes 0, which leaves the width to the heading.
    return look ? look->widthChars : std::clamp(field.maxLength, 0, MostEditorChars);
}

/// In pixels: wide enough for the heading, and within reason for the values.
int MeasureColumn(HFONT headingFont, const ColumnInfo& field) {
    const WindowDC screen(nullptr);
    // The text is measured in whatever font the context holds, so the heading's font has to be
    // selected before both calls below.
    const SelectedObject font(screen.Get(), headingFont);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.Get(), &metrics);
    SIZE heading{};
    GetTextExtentPoint32A(screen.Get(), field.name.Text(), static_cast<int>(field.name.Length()), &heading);
    // The cap applies to the values and not to the heading. With characters 6 pixels wide, a
    // 255-character field asks for 20 * 6 = 120 pixels, yet a heading of 150 still gets 156.
    return std::max(heading.cx + metrics.tmAveCharWidth,
                    std::min(TypeWidthChars(field), MostWidthChars) * metrics.tmAveCharWidth);
}

RcString DataFieldOf(const ColumnInfo& field, bool hierarchical) {
    if (field.IsUnbound()) return "";
    // The level keeps fields of the same name in different chapters apart: `Status` at level 1
    // becomes `Status1`.
    return hierarchical ? RcString(field.name.Text() + std::to_string(field.level)) : field.name;
}

void AppendColumn(BoundControl& control, const ColumnInfo& field, bool hierarchical) {
    const GridPort& port = control.Port();
    // One past the last column. The messages below bring the column into being by writing to that
    // number, and `ReplaceColumns` counts on the new column then being the last.
    const int column = control.Columns().GetColumnCount() + 1;
    const bool outlined = hierarchical && !field.IsUnbound();
    const int width = MeasureColumn(port.Perform(msg::GetColumnHeadingFont, column), field);

    port.Perform(msg::SetColumnCaption, column, field.name.View());
    port.Perform(msg::SetColumnDataField, column, DataFieldOf(field, hierarchical).View());
    // Level 0 of the cursor becomes group level 1, which leaves 0 for a column outside the
    // outline.
    port.Perform(msg::SetColumnGroupLevel, column, outlined ? field.level + 1 : 0);
    port.Perform(msg::SetColumnWidthPixels, column, width + (outlined ? OutlineIndent : 0));
    port.Perform(msg::SetColumnMaxLength, column, TypeWidthChars(field));
    // Comes after the measured width because it replaces it, outline indent included. Zero means
    // that no default was set.
    if (const int himetric = control.State().defaultColumnWidth) {
        port.Perform(msg::SetColumnWidth, column, control.HimetricToPixelsX(himetric));
    }

    const FieldLook* look = LookOf(field);
    if (look) port.Perform(msg::SetColumnAlignLeft, column, false);
    if (look && look->numberFormat) port.Perform(msg::SetColumnNumberFormat, column, look->numberFormat);
    // A paint may have made the record while the column was still blank.
    if (ColumnFormatInfo* info = control.Columns().GetColumnFormatInfo(column)) {
        *info = {.numberFormat = look ? look->numberFormat : nullptr};
    }
}

bool IsSameField(const RcString& name, const RcString& other) {
    // The exact comparison goes first, so the locale is consulted just for names that differ.
    return name == other || LocaleCompareNoCase(name, other) == 0;
}

void ReplaceColumns(BoundControl& control, const std::vector<ColumnInfo>& fields, bool hierarchical) {
    // A column that comes back for the same field borrows again what its former self borrowed.
    std::vector<std::pair<RcString, ColumnLinkNames>> lent;
    for (int column = 1; column <= control.Columns().GetColumnCount(); ++column) {
        const RcString dataField = control.Columns().GetColumnDataField(column);
        // Columns without a data field are passed over, since the names are matched by field later
        // on.
        if (ColumnLinkNames links = GetColumnLinks(control, column); !links.IsEmpty() && !dataField.IsEmpty()) {
            lent.emplace_back(dataField, std::move(links));
        }
    }

    // The links had to be collected before this point, because the reset discards the columns that
    // they are read from.
    control.Port().Perform(msg::ResetColumns);
    for (const ColumnInfo& field : fields) {
        AppendColumn(control, field, hierarchical);
        const RcString dataField = DataFieldOf(field, hierarchical);
        // Takes the first entry that matches, so if two former columns showed the same field, the
        // earlier one's links are used. The entry stays in the list and can serve a second new
        // column too.
        const auto former = std::ranges::find_if(
            lent, [&](const auto& entry) { return !dataField.IsEmpty() && IsSameField(entry.first, dataField); });
        if (former != lent.end()) LendColumnLinks(control, control.Columns().GetColumnCount(), former->second);
    }
}

/// In the non-bound modes the application supplies values by a column's number, so columns are never renumbered.
void RestoreColumnOrder(const GridPort& port, int count) {
    // Going upwards, each move leaves the lower columns where they are. From the order 3, 1, 2,
    // column 1 moves to the front, giving 1, 3, 2; then column 2 moves to the second place, giving
    // 1, 2, 3.
    for (int column = 1; column <= count; ++column) {
        if (port.Perform(msg::GetColumnPosition, column) != column) port.Perform(msg::MoveColumn, column, column);
    }
}

// Keeps the columns whose field is still there, along with their settings, appends those for new
// fields and removes the rest. Columns A, B, C with the fields A, C, D become A, C, D.
void MergeColumns(BoundControl& control, const std::vector<ColumnInfo>& fields, bool hierarchical) {
    const GridPort& port = control.Port();
    const int count = control.Columns().GetColumnCount();
    if (!control.Binding().IsBoundMode()) RestoreColumnOrder(port, count);
    port.Perform(msg::SyncColumnOrder);

    // Found by name in one pass each, since a wide row may bring thousands of fields.
    std::vector<RcString> shown;
    NoCaseNames shownNames, fieldNames;
    // Recorded before anything is appended, so `shown[column - 1]` describes an old column
    // throughout.
    for (int column = 1; column <= count; ++column) {
        shown.push_back(control.Columns().GetColumnDataField(column));
        shownNames.Add(shown.back().View(), column);
    }
    for (const ColumnInfo& field : fields) fieldNames.Add(field.name.View(), 0);
    for (const ColumnInfo& field : fields) {
        if (!shownNames.Contains(field.name.View())) AppendColumn(control, field, hierarchical);
    }
    // Runs backwards, so that a removal does not shift the numbers still to be checked. It starts
    // from the old count, which leaves the columns just appended alone.
    for (int column = count; column >= 1; --column) {
        if (!fieldNames.Contains(shown[column - 1].View())) port.Perform(msg::RemoveColumn, column);
    }
    port.Perform(msg::SyncColumnOrder);
}

}  // namespace

HRESULT DataBinding::AutoCreateColumns(DataCursor& cursor, bool replaceAll) {
    // While the fields are held, the existing columns stay, and the caller is told that all went
    // well.
    if (holdFields) return S_OK;
    const GridPort& port = control_.Port();
    if (control_.State().dataView == DataViewKind::Group) port.Perform(msg::ClearGroupColumns);
    const ColumnList* list = cursor.GetColumnInfo();
    if (!list || !port.HasGrid()) return E_FAIL;
    // A cursor without fields leaves the present columns as they are instead of clearing them.
    if (list->Count() == 0) return S_OK;

    // A copy, since the grid may fire events whose handlers end the list.
    const std::vector<ColumnInfo> fields(list->begin(), list->end());
    // Read now for the same reason: the list may be gone once the grid starts to change.
    const bool hierarchical = !list->chapters.empty();
    control_.SetModified(true);
    // Stays in force until the function returns, so it covers the split modes and the new layout
    // as well as the columns.
    const AllSplitsScope allSplits(port);
    (replaceAll ? ReplaceColumns : MergeColumns)(control_, fields, hierarchical);
    control_.State().layoutType = LayoutType::FromFields;
    control_.Columns().ApplySplitModes();
    port.Relayout();
    // Fired last, when columns, split modes and layout are finished, so that a handler finds them
    // complete.
    control_.FireViewChange();
    return S_OK;
}

std::uint32_t DataBinding::ColumnAlignmentFor(int column, AlignmentConstants alignment) {
    const auto code = [](CellAlignment value) { return static_cast<std::uint32_t>(value); };
    if (alignment == vnlLeft) return code(CellAlignment::Left);
    if (alignment == vnlRight) return code(CellAlignment::Right);
    if (alignment == vnlCenter) return code(CellAlignment::Center);
    const ColumnInfo* field = FieldOfColumn(column);
    // Anything but the three fixed alignments ends up here. The result keeps the `General` mark
    // and adds the side it works out to: right for a `VT_I4` field, left for text or for a column
    // without a field.
    return code(CellAlignment::General) | code(field && LookOf(*field) ? CellAlignment::Right : CellAlignment::Left);
}

}  // namespace vtl
