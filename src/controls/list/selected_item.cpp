#include "controls/list/selected_item.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/list/list_core.h"
#include "controls/list/row_search.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/grid_messages.h"
#include "objects/columns/column_object.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {

void SelectedItem::TakeFromRow(int row) {
    if (Blob bookmark; list_.Rows().GetRowBookmark(row, bookmark)) Set(std::move(bookmark));
}

void SelectedItem::Select(Blob bookmark) {
    // A row that the program or the user chose after a bound text that waits for the rows wins over that text.
    if (!bookmark.IsEmpty()) DropPendingBoundText();
    Set(std::move(bookmark));
    Show();
}

void SelectedItem::Deselect() { Select({}); }

void SelectedItem::Show() {
    if (list_.Binding().Postpone([this] { Show(); })) return;
    if (IsEmpty()) return LeaveNoRowCurrent();

    // Fetching the rows runs handlers, which may select another.
    const Blob wanted = bookmark_;
    if (const int row = list_.Rows().FindDisplayRow(wanted)) {
        list_.Port().Perform(msg::SetCurrentRow, row);
        return;
    }
    list_.Port().Perform(msg::RefreshAll);
    if (const auto cursor = list_.Binding().Cursor()) cursor->FlushWindow();
    list_.Refresh().SetRefreshPending();
    list_.Refresh().InvalidateData(wanted);
}

void SelectedItem::LeaveNoRowCurrent() const { list_.Port().Perform(msg::SetCurrentRow, 0); }

void SelectedItem::ShowTopWithoutCurrentRow() const {
    list_.Refresh().SetRefreshPending();
    list_.Refresh().ProcessPendingRefresh();
    LeaveNoRowCurrent();
}

HRESULT SelectedItem::Store(const Variant& bookmark) {
    DataBinding& binding = list_.Binding();
    const auto cursor = binding.Cursor();
    if (cursor && !binding.IsBoundMode() && (bookmark.IsEmpty() || bookmark.IsNull())) {
        Clear();
        ShowTopWithoutCurrentRow();
        return S_OK;
    }
    auto row = cursor ? binding.VariantToBookmark(bookmark) : std::nullopt;
    if (!row || (CanCheckRows(*cursor) && binding.CheckBookmarkRow(*row) != S_OK)) {
        return list_.SetError(error::InvalidBookmark);
    }
    DropPendingBoundText();
    Select(std::move(*row));
    return S_OK;
}

bool SelectedItem::CanCheckRows(const OleDbCursor& cursor) const {
    const DataBinding& binding = list_.Binding();
    if (binding.InDataEvent()) return false;
    if (list_.EventsUnfrozen()) return true;
    // Frozen events cannot supply rows, and a form that is loading may set a bookmark before its data is there.
    const DataModeConstants mode = binding.DataMode();
    const bool rowsFromEvents = mode == vnlUnbound || mode == vnlUnboundEx || mode == vnlUnboundAp;
    return !rowsFromEvents && cursor.IsOpen();
}

Variant SelectedItem::ToVariant() const {
    return list_.Binding().Cursor() ? list_.Binding().BookmarkToVariant(bookmark_) : Variant::Null();
}

HRESULT SelectedItem::GetRelativeBookmark(int offset, Variant& bookmark) const {
    const auto cursor = list_.Binding().Cursor();
    if (!cursor) return S_OK;
    Blob found;
    if (!IsEmpty()) {
        VTL_RETURN_IF_FAILED(list_.SetError(cursor->SetPosition(Blob(bookmark_), 0)));
        VTL_RETURN_IF_FAILED(list_.SetError(cursor->GetPosition(found, offset)));
    }
    bookmark = list_.Binding().BookmarkToVariant(found);
    return S_OK;
}

int SelectedItem::ListColumn() const {
    int column = 0;
    return !listField.IsEmpty() && SUCCEEDED(list_.Columns().FindColumnByName(listField, column)) ? column : 1;
}

HRESULT SelectedItem::ReadListColumn(DISPID property, Variant& value) const {
    if (list_.Rows().CurrentRow() < 1 || !list_.Binding().Cursor()) {
        value = "";
        return S_OK;
    }
    InterfacePtr<ColumnObject> column;
    VTL_RETURN_IF_FAILED(GetColumnObject(list_, ListColumn(), column));
    return list_.TakeError(column->GetProperty(property, value), column.Get());
}

HRESULT SelectedItem::GetBoundValue(Variant& value) const {
    const auto cursor = list_.Binding().Cursor();
    if (cursor && !boundColumn.IsEmpty() && !IsEmpty()) {
        VTL_RETURN_IF_FAILED(cursor->GetCellValueDefault(RcString(boundColumn), Blob(bookmark_), value));
        if (!value.IsEmpty()) return S_OK;
    }
    value = "";
    return S_OK;
}

bool SelectedItem::CanSearch() const {
    const auto cursor = list_.Binding().Cursor();
    return list_.EventsUnfrozen() && cursor && cursor->IsOpen();
}

void SelectedItem::StoreBoundText(const RcString& text) {
    if (list_.Binding().Postpone([this, text] { StoreBoundText(text); })) return;
    pendingBoundText_ = CanSearch() ? std::nullopt : std::optional(text);
    if (!list_.EventsUnfrozen()) {
        if (list_.State().initialized) list_.Deferred().InitAtThaw();
        return;
    }

    if (auto row = list_.Search().FindInField(boundColumn, text, TextMatch::Whole)) {
        Select(std::move(*row));
        list_.OnBoundTextFound();
    } else {
        Deselect();
        list_.OnBoundTextMissing(text);
    }
}

void SelectedItem::ApplyPendingBoundText() {
    if (!pendingBoundText_ || !CanSearch()) return;
    const RcString text = *std::exchange(pendingBoundText_, std::nullopt);
    if (comboText.IsEmpty()) StoreBoundText(text);
}

void SelectedItem::NotifyBoundText() const {
    if (list_.FireRequestEdit(dispid::control::BoundText) == S_OK) list_.FireOnChanged(dispid::control::BoundText);
}

}  // namespace vtl
