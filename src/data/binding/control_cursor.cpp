// How a control's cursor opens, which fields it has, and how it moves by display rows.

#include "data/binding/control_cursor.h"

#include "data/unbound/unbound_cursor.h"
#include "framework/automation/coercion.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

ControlCursor::ControlCursor(CursorHost& host) : host_(host) {}

ControlCursor::~ControlCursor() = default;

void ControlCursor::AttachUnbound(DataModeConstants dataMode) {
    const auto host = host_.Lock();
    if (!host) return;
    unbound_ = MakeUnboundCursor(*host, dataMode);
    OpenDataSource(unbound_.Get(), nullptr, host.Get());
}

HRESULT ControlCursor::OpenFromOwner(CursorOwner& owner) {
    return unbound_ ? OpenDataSource(unbound_.Get(), nullptr, &owner) : OleDbCursor::OpenFromOwner(owner);
}

void ControlCursor::Destroy() {
    const auto alive = KeepAlive();
    // Whatever the closing meets, the cursor lets go of its host and of the unbound rows, which hold it in turn.
    const ScopeExit detach{[&] {
        host_.Detach();
        if (const auto unbound = std::exchange(unbound_, nullptr)) unbound->Detach();
    }};
    OleDbCursor::Destroy();
}

HRESULT ControlCursor::SetDataSource(IUnknown* source) {
    const auto alive = KeepAlive();
    const auto host = host_.Lock();
    if (!host) return E_FAIL;
    // The member may have been named while there was no source to open it on.
    if (Variant member; SUCCEEDED(host->GetSourceProperty(memberKey, member))) SetSourceName(TextOf(member));
    const bool wasOpen = IsOpen();
    const HRESULT result = OpenDataSource(source, nullptr, host.Get());
    // The former rows have gone all the same, and must not stay in view.
    if (FAILED(result) && wasOpen && !IsOpen()) Notify(CursorCode::Closing);
    return result;
}

HRESULT ControlCursor::RefreshDataMember() { return SetDataSource(GetDataSource()); }

HRESULT ControlCursor::GetMemberNames(DISPID, CALPOLESTR* names, int index) {
    return names ? GetDataMemberNames(*names, index) : E_POINTER;
}

HRESULT ControlCursor::BindColumns(ColumnList& list, bool skipObjects, int level, bool /*withChapters*/) {
    const auto host = host_.Lock();
    const HRESULT result = OleDbCursor::BindColumns(list, skipObjects, level, host && host->ShowsHierarchy());
    if (FAILED(result) || !host || host->IsDesignMode()) return result;

    for (int column = 1; column <= host->ColumnCount(); ++column) {
        if (!host->ColumnDataField(column).IsEmpty()) continue;
        const RcString caption = host->ColumnCaption(column);
        if (!caption.IsEmpty()) AddColumnName(list, caption.Text(), nullptr);
    }
    host->ResetFieldIndexCache();
    MapColumns();
    return result;
}

void ControlCursor::MapColumns() {
    const auto host = host_.Lock();
    for (int column = 1; host && column <= host->ColumnCount(); ++column) host->FieldIndexOfColumn(column);
}

const ColumnInfo* ControlCursor::FieldAt(int index) {
    const ColumnList* list = GetColumnInfo();
    return list ? list->At(index) : nullptr;
}

bool ControlCursor::IsColumnUpdatable(int gridColumn) {
    const auto host = host_.Lock();
    const int field = host ? host->FieldIndexOfColumn(gridColumn) : NoColumn;
    if (field == NoColumn) return false;
    if (!host->ColumnDataField(gridColumn).IsEmpty() && !OleDbCursor::IsColumnUpdatable(field)) return false;
    return !host->IsColumnLocked(gridColumn);
}

HRESULT ControlCursor::MoveToDisplayRow(int row) {
    const auto alive = KeepAlive();
    // The fetch that fired the event is in the middle of a move of its own.
    if (const auto host = host_.Lock(); host && host->PostponeRepaint()) return E_FAIL;

    // A step that runs off the data is taken back and halved, so the end is found in a logarithmic number of them.
    int step = row - anchorRow;
    while (step != 0) {
        Blob former;
        VTL_RETURN_IF_FAILED(GetBookmark(former));
        const HRESULT moved = MoveTo(BookmarkCurrent, step);
        VTL_RETURN_IF_FAILED(moved);
        if (moved == S_OK) {
            anchorRow += step;
            if (std::abs(row - anchorRow) < std::abs(step)) step = row - anchorRow;
        } else {
            VTL_RETURN_IF_FAILED(MoveTo(former, 0));
            step /= 2;
        }
    }
    return anchorRow == row ? S_OK : DB_S_ENDOFROWSET;
}

std::optional<Blob> ControlCursor::RowBeingChanged() {
    const auto host = host_.Lock();
    const int row = host ? host->EditedRow() : 0;
    if (row == 0) return std::nullopt;
    Blob bookmark;
    if (MoveToDisplayRow(row) != S_OK || FAILED(GetBookmark(bookmark))) return Blob();
    return bookmark;
}

}  // namespace vtl
