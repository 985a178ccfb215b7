#include "controls/cells/cell_reader.h"

#include "controls/binding/data_binding.h"
#include "controls/cells/number_format.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/external_editor.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// Has the cursor fetch the column's field, and with it those of the other columns in view.
void FetchField(DataBinding& binding, DataCursor& cursor, int column, int field) {
    if (binding.InDataEvent()) return;
    if (!cursor.IsColumnFetched(field)) binding.UpdateFetchedFields(column, false);
    // This also keeps a field that has long been idle from being dropped by the very fetch that is to read it.
    cursor.SetColumnFetched(field, true, true);
}

/// One reading of a cell by its display row.
class CellRequest {
public:
    /// The arguments are those of `GetCellDisplayText`.
    CellRequest(BoundControl& control, int column, int row, RcString& text, Variant* value, bool format,
                ExternalEditorWrapper* formatter)
        : control_(control),
          column_(column),
          row_(row),
          text_(text),
          value_(value),
          formatter_(!value && formatter && formatter->IsExtended() ? formatter : nullptr) {
        if (format) format_.emplace(control, column);
        if (format_ && format_->GetFormatKind() == FormatKind::None) format_.reset();
    }

    HRESULT Read(DataCursor* cursor) {
        if (!cursor || !cursor->GetDataSource()) return control_.SetError(error::NotInitialized);
        text_.Clear();
        if (value_) value_->Clear();
        const auto held = control_.Edits().HeldValue(column_, row_);
        return held ? ReadHeld(*held) : ReadFetched(*cursor);
    }

    /// Whatever edit may be pending.
    HRESULT ReadFetched(DataCursor& cursor) {
        const int field = control_.Binding().FieldIndexOfColumn(column_);
        if (field == NoColumn) return S_OK;
        FetchField(control_.Binding(), cursor, column_, field);
        const HRESULT moved = cursor.MoveToDisplayRow(row_);
        if (moved != S_OK) return FAILED(moved) ? control_.SetError(moved) : S_OK;
        if (!format_ && value_) return cursor.GetValue(field, *value_);

        // Everything is taken from the cursor before any outside code can move it.
        Variant raw;
        Blob bookmark;
        if (format_ || formatter_) VTL_RETURN_IF_FAILED(cursor.GetValue(field, raw));
        if (format_) {
            VTL_RETURN_IF_FAILED(cursor.GetBookmark(bookmark));
        } else {
            const char* fetched = nullptr;
            VTL_RETURN_IF_FAILED(cursor.GetValueRef(field, fetched));
            text_ = fetched;
        }
        if (formatter_) formatter_->SetValue(InFieldType(control_, column_, raw));
        return format_ ? Format(raw, bookmark) : S_OK;
    }

private:
    HRESULT ReadHeld(CellValue& held) {
        // The editor gets a pending value as it gets a fetched one, whatever the format makes of it.
        if (formatter_) formatter_->SetValue(InFieldType(control_, column_, held.GetVariant()));
        // A pending Empty is formatted as any other value; only the blank of an untouched new row is not.
        if (format_ && !control_.Edits().IsUntouchedNewRow(row_)) {
            Blob bookmark;
            if (!control_.Rows().GetRowBookmark(row_, bookmark)) bookmark.Clear();
            if (SUCCEEDED(Format(held.GetVariant(), bookmark)) && !text_.IsEmpty()) return S_OK;
        }
        if (value_) return CopyVariant(*value_, held.GetVariant());
        text_ = held.GetString();
        return S_OK;
    }

    HRESULT Format(const Variant& raw, const Blob& bookmark) {
        VTL_RETURN_IF_FAILED(format_->Apply(raw, bookmark, text_));
        if (value_) *value_ = text_.View();
        return S_OK;
    }

    BoundControl& control_;
    const int column_;
    const int row_;
    RcString& text_;
    Variant* const value_;
    ExternalEditorWrapper* const formatter_;
    std::optional<NumberFormat> format_;
};

}  // namespace

HRESULT CellReader::GetCellDisplayText(int column, int row, RcString& text, Variant* value, bool format,
                                       ExternalEditorWrapper* formatter) {
    const auto cursor = control_.Binding().Cursor();
    return CellRequest(control_, column, row, text, value, format, formatter).Read(cursor.get());
}

HRESULT CellReader::GetReportCellText(DataCursor& cursor, int column, const Blob& bookmark, RcString& text) {
    const auto alive = cursor.KeepAlive();
    if (!cursor.GetDataSource()) return control_.SetError(error::NotInitialized);
    text.Clear();
    // The cursor's rows are no display rows: only its bookmark tells whether it is on the row that is being edited.
    const int editedRow = control_.Edits().editedRow;
    if (Blob edited; editedRow != 0 && control_.Edits().HeldValue(column, editedRow) &&
                     control_.Rows().GetRowBookmark(editedRow, edited) && edited == bookmark) {
        return GetCellDisplayText(column, editedRow, text, nullptr, true, nullptr);
    }

    const int field = control_.Binding().FieldIndexOfColumn(column);
    if (field == NoColumn) return S_OK;
    cursor.SetColumnFetched(field, true, true);
    if (Variant whole; cursor.NeedsFullValue(field)) {
        VTL_RETURN_IF_FAILED(GetCellByBookmark(column, bookmark, whole, true));
        text = TextOf(whole);
        return S_OK;
    }
    return CellRequest(control_, column, cursor.anchorRow, text, nullptr, true, nullptr).ReadFetched(cursor);
}

HRESULT CellReader::GetCellByBookmark(int column, const Blob& bookmark, Variant& value, bool format) {
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return S_OK;
    const HRESULT read = cursor->GetCellValue(column, bookmark, value);
    if (FAILED(read) || !format) return read;
    if (value.IsNull()) {
        value = "";
        return S_OK;
    }
    const NumberFormat numberFormat(control_, column);
    if (numberFormat.GetFormatKind() == FormatKind::None) return value.ChangeType(VT_BSTR);

    Blob row = bookmark;
    if (row.IsCurrentBookmark()) VTL_RETURN_IF_FAILED(cursor->GetPosition(row, 0));
    RcString text;
    VTL_RETURN_IF_FAILED(numberFormat.Apply(value, row, text));
    value = text.View();
    return S_OK;
}

bool CellReader::CellNeedsFullValue(int column, int row, const Blob* bookmark) {
    DataBinding& binding = control_.Binding();
    const auto cursor = binding.Cursor();
    if (!cursor || !cursor->GetDataSource()) {
        control_.SetError(error::NotInitialized);
        return true;
    }
    if (control_.Edits().addingNewRow || control_.Edits().HeldValue(column, row)) return false;
    const int field = binding.FieldIndexOfColumn(column);
    if (field == NoColumn) return false;
    if (binding.InDataEvent()) return true;
    FetchField(binding, *cursor, column, field);

    if (!bookmark) {
        const HRESULT moved = cursor->MoveToDisplayRow(row);
        if (FAILED(moved)) control_.SetError(moved);
        return FAILED(moved) || (moved == S_OK && cursor->NeedsFullValue(field));
    }
    // The cursor must come back to the row that its anchor stands for.
    Blob former;
    if (FAILED(cursor->GetBookmark(former))) return true;
    const bool needed = cursor->MoveTo(*bookmark, 0) == S_OK && cursor->NeedsFullValue(field);
    cursor->MoveTo(former, 0);
    return needed;
}

}  // namespace vtl
