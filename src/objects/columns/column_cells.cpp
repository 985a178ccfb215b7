#include "objects/columns/column_cells.h"

#include "controls/binding/data_binding.h"
#include "controls/cells/cell_reader.h"
#include "controls/cells/row_edits.h"
#include "controls/window/column_access.h"
#include "controls/window/display_rows.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "objects/values/value_translation.h"
#include "resources/errors.h"

namespace vtl {

namespace {

bool HasContent(const Variant& value) { return !value.IsEmpty() && !value.IsNull(); }

std::vector<ValueItem> ValueItemsOf(const ColumnHandle& column) {
    std::vector<ValueItem> items;
    column.Send(msg::AppendValueItemsTo, items);
    return items;
}

/// What the data holds is a value, but what the user has typed into a row is a display text.
void ApplyValueItems(const ColumnHandle& column, int row, CellForm form, Variant& value) {
    const bool typed = column.control.Edits().HasPendingValue(column.number, row);
    if (!HasContent(value) || typed == (form == CellForm::Text)) return;
    const auto items = ValueItemsOf(column);
    Variant text;
    if (items.empty() || FAILED(CoerceVariant(text, value, VT_BSTR))) return;
    const auto translated = typed ? TranslateToValue(items, TextOf(text)) : TranslateToDisplay(items, TextOf(text));
    if (translated) value = *translated;
}

bool IsFetched(const ColumnHandle& column, int row) {
    return row != NoRow && !column.control.Cells().CellNeedsFullValue(column.number, row);
}

HRESULT ReadFetchedCell(const ColumnHandle& column, int row, CellForm form, Variant& value) {
    const bool format = form == CellForm::Text || column.Send(msg::GetValueItemCount) > 0;
    RcString unused;
    VTL_RETURN_IF_FAILED(
        column.control.Cells().GetCellDisplayText(column.number, row, unused, &value, format, nullptr));
    if (form == CellForm::Text && value.vt != VT_BSTR) value = TextOf(value).View();
    return S_OK;
}

HRESULT ReadCellByBookmark(const ColumnHandle& column, const Blob& bookmark, CellForm form, Variant& value) {
    value.Clear();
    return column.control.Cells().GetCellByBookmark(column.number, bookmark, value, form == CellForm::Text);
}

Variant ReadEditor(const ColumnHandle& column, CellForm form) {
    const std::string text = column.Send(msg::GetCellString);
    return form == CellForm::Text ? text : TranslateToValue(ValueItemsOf(column), text).value_or(text);
}

/// Fractions always have six decimals, and a point whatever the locale.
std::optional<RcString> SearchTextOf(const Variant& value) {
    switch (value.vt) {
        case VT_BSTR: return TextOf(value);
        case VT_I2:
        case VT_I4: return std::to_string(LongOf(value));
        case VT_R4:
        case VT_R8: return std::to_string(DoubleOf(value));
        default: return std::nullopt;
    }
}

}  // namespace

HRESULT ReadCurrentCell(const ColumnHandle& column, CellForm form, Variant& value) {
    const ColumnScope scope(column);
    BoundControl& control = column.control;
    if (control.Port().Perform(msg::GetCurrentColumn) == column.number && control.Port().Perform(msg::IsEditActive)) {
        value = ReadEditor(column, form);
        return S_OK;
    }
    const int row = control.Binding().InDataEvent() ? NoRow : control.Rows().CurrentRow();
    VTL_RETURN_IF_FAILED(IsFetched(column, row) ? ReadFetchedCell(column, row, form, value)
                                                : ReadCellByBookmark(column, BookmarkCurrent, form, value));
    ApplyValueItems(column, row, form, value);
    return S_OK;
}

HRESULT WriteCurrentCell(const ColumnHandle& column, const Variant& value) {
    BoundControl& control = column.control;
    // A cell shows and writes its value as text: one that has none, such as an array or Nothing, would be taken
    // now and then fail every read of the cell and the writing of its row.
    if (Variant text = value; !value.IsNull() && !value.IsEmpty()) VTL_RETURN_IF_FAILED(text.ChangeType(VT_BSTR));
    const HRESULT kept = control.Edits().SetCellValue(column.number, value);
    VTL_RETURN_IF_FAILED(kept);
    const bool noRow = kept == RowEdits::NoRowForValue;
    const auto cursor = control.Binding().Cursor();
    const int field = cursor ? control.Binding().FieldIndexOfColumn(column.number) : ColumnFormatInfo::NoField;
    Variant converted = value;
    if (field >= 0 && SUCCEEDED(cursor->SetValue(field, converted))) return S_OK;
    // Without a row the cursor's current record is the only place left for the value; a failure is no success.
    if (noRow) return control.SetError(error::NoCurrentRecord);
    return field < 0 ? S_OK : error::FieldTypeMismatch;
}

HRESULT ReadCell(const ColumnHandle& column, const Variant& bookmark, CellForm form, Variant& value) {
    BoundControl& control = column.control;
    const auto rowBookmark = control.Binding().VariantToBookmark(bookmark);
    if (!rowBookmark) return error::InvalidBookmark;

    const int row = control.Binding().InDataEvent() ? NoRow : control.Rows().FindDisplayRow(*rowBookmark);
    if (IsFetched(column, row)) {
        VTL_RETURN_IF_FAILED(ReadFetchedCell(column, row, form, value));
        ApplyValueItems(column, row, form, value);
        if (HasContent(value)) return S_OK;
    }
    VTL_RETURN_IF_FAILED(ReadCellByBookmark(column, *rowBookmark, form, value));
    ApplyValueItems(column, NoRow, form, value);
    return S_OK;
}

HRESULT RefreshCell(const ColumnHandle& column, const Variant& bookmark) {
    if (bookmark.IsEmpty()) {
        column.Send(msg::RefreshCell, CurrentRowNumber);
        return S_OK;
    }
    const auto rowBookmark = column.control.Binding().VariantToBookmark(bookmark);
    if (!rowBookmark) return error::InvalidBookmark;
    if (const int row = column.control.Rows().FindDisplayRow(*rowBookmark)) column.Send(msg::RefreshCell, row);
    return S_OK;
}

HRESULT FindCell(const ColumnHandle& column, const Arguments& arguments, Variant& bookmark) {
    enum { SearchStr, SearchMode, IncludeStart, StartBmk };
    DataBinding& binding = column.control.Binding();
    bookmark = Variant::Null();
    const auto cursor = binding.Cursor();
    if (!cursor) return S_OK;

    const auto text = SearchTextOf(arguments[SearchStr]);
    if (!text) return DISP_E_TYPEMISMATCH;
    auto row = arguments.Has(StartBmk) ? binding.VariantToBookmark(arguments[StartBmk]) : BookmarkFirst;
    if (!row) return error::InvalidBookmark;

    const RcString field = column.control.Columns().GetColumnDataField(column.number);
    // The mode is an Integer, whatever width the caller's number has.
    const auto mode = static_cast<UnboundFindConstants>(static_cast<SHORT>(arguments.Long(SearchMode)));
    // Running off the end is a success too, which leaves the start where it was.
    if (cursor->FindRow(*row, field, *text, mode, !arguments.Bool(IncludeStart)) == S_OK) {
        bookmark = binding.BookmarkToVariant(*row);
    }
    return S_OK;
}

}  // namespace vtl
