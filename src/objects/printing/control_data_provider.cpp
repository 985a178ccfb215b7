/*
 * Lets a report walk a control's rows, read their cell texts and grouping, and raise print events
 * on the control. OpenData makes a second cursor over the source that the control is bound to; the
 * moves set that cursor's row, and the bookmark and text calls read it. Without an open cursor
 * those calls answer false or an empty text. FindLastRow must have run before IsAtLastRow can
 * answer true, because it fills the bookmark that the other compares.
 */
#include "objects/printing/control_data_provider.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/cell_reader.h"
#include "controls/window/bound_control.h"
#include "data/binding/control_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "objects/printing/print_dll.h"
#include "resources/dispids.h"
#include "resources/events.h"

namespace vtl {

// The bookmark is read afresh on each call, and `use` runs only when that succeeds, inside the
// same guard. A callback can therefore use `cursor_` without testing it.
template <class Use>
bool ControlDataProvider::WithBookmark(Use use) {
    return GuardOr(false, [&] {
        Blob bookmark;
        return cursor_ && SUCCEEDED(cursor_->GetBookmark(bookmark)) && use(bookmark);
    });
}

IUnknown* ControlDataProvider::GetOwner() { return static_cast<AutoObject*>(&control_); }

HRESULT ControlDataProvider::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
    if (!himetric || !container) return E_POINTER;
    return Guard([&] { return control_.TransformCoords(*himetric, *container, flags); });
}

// Closing first lets a second call start over with no old cursor, text or last row. If only the
// move to the first row fails, the cursor stays open, so `isDataOpen` answers true although this
// answered false.
bool ControlDataProvider::OpenData() {
    CloseData();
    return GuardOr(false, [&] { return OpenCursor(); }) && MoveFirst();
}

bool ControlDataProvider::OpenCursor() {
    DataBinding& binding = control_.Binding();
    const auto bound = binding.Cursor();
    // The fetch that fired a data event is in the middle of reading the same rows.
    if (!bound || !bound->GetDataSource() || binding.InDataEvent()) return false;

    cursor_ = binding.CreateCursor(dispid::control::RowSource, bound->memberKey, true)->KeepAlive();
    // From here every early return closes the half-open cursor again; only the dismissal at the
    // end keeps it.
    ScopeExit abandon([&] { CloseData(); });
    cursor_->SetSourceName(bound->GetSourceName());
    if (FAILED(cursor_->OpenDataSource(bound->GetDataSource(), nullptr, &binding.Host()))) return false;
    const ColumnList* const fields = cursor_->GetColumnInfo();
    if (!fields) return false;
    for (int field = 0; field < fields->Count(); ++field) cursor_->SetColumnFetched(field, true, false);
    abandon.Dismiss();
    return true;
}

// The member is emptied before the cursor is destroyed, so a call that arrives meanwhile finds no
// cursor, and closing twice does no harm.
bool ControlDataProvider::CloseData() {
    cellText_.Clear();
    lastRow_.Clear();
    if (const auto cursor = std::exchange(cursor_, nullptr)) GuardVoid([&] { cursor->Destroy(); });
    return true;
}

bool ControlDataProvider::MoveTo(const Blob& bookmark, int offset) {
    // Only S_OK counts as a move; another success code, such as S_FALSE, answers false.
    return GuardOr(false, [&] { return cursor_ && cursor_->MoveTo(bookmark, offset) == S_OK; });
}

// Offsets count from the place the bookmark names: 1 from `BookmarkFirst` is the first row, -1
// from `BookmarkLast` the last, and 0 the bookmark's own row.
bool ControlDataProvider::MoveFirst() { return MoveTo(BookmarkFirst, 1); }

bool ControlDataProvider::MoveNext() { return MoveTo(BookmarkCurrent, 1); }

bool ControlDataProvider::MoveToBookmark(const VARIANT* bookmark) {
    return bookmark && GuardOr(false, [&] {
               const auto bytes = control_.Binding().VariantToBookmark(Variant(*bookmark));
               return bytes && MoveToBookmarkBytes(bytes->Data(), bytes->Length());
           });
}

bool ControlDataProvider::MoveToBookmarkBytes(const std::uint8_t* bytes, std::uint32_t length) {
    return bytes && length > 0 && GuardOr(false, [&] { return MoveTo(Blob(bytes, length), 0); });
}

// The pointer leads into `cellText_`, so the caller must use or copy it before the next call or
// CloseData. A failed read gives an empty text, not null.
const char* ControlDataProvider::GetCellText(int column) {
    const bool read = WithBookmark([&](const Blob& bookmark) {
        return SUCCEEDED(control_.Cells().GetReportCellText(*cursor_, column, bookmark, cellText_));
    });
    return read ? cellText_.Text() : "";
}

bool ControlDataProvider::GetBookmarkSize(std::uint32_t* size) {
    return size && WithBookmark([&](const Blob& bookmark) {
               *size = bookmark.Length();
               return true;
           });
}

// The buffer's length is not passed: it must have room for as many bytes as GetBookmarkSize
// reports for the same row.
bool ControlDataProvider::GetBookmarkData(std::uint8_t* buffer) {
    return buffer && WithBookmark([&](const Blob& bookmark) {
               std::ranges::copy(bookmark.Bytes(), buffer);
               return true;
           });
}

bool ControlDataProvider::GetBookmarkVariant(VARIANT* out) {
    return out && WithBookmark([&](const Blob& bookmark) {
               *out = control_.Binding().BookmarkToVariant(bookmark).Detach();
               return true;
           });
}

bool ControlDataProvider::FindLastRow() {
    return WithBookmark([&](const Blob& current) {
        const bool found = MoveTo(BookmarkLast, -1) && SUCCEEDED(cursor_->GetBookmark(lastRow_));
        cursor_->FlushWindow();
        // The move back stands before `found` so that it runs even when the last row was not
        // reached. The reader thus returns to its row in both cases.
        return MoveTo(current, 0) && found;
    });
}

bool ControlDataProvider::IsAtLastRow() {
    return !lastRow_.IsEmpty() && WithBookmark([&](const Blob& current) { return current == lastRow_; });
}

HMODULE ControlDataProvider::GetModule() { return PrintDll::Module(); }

bool ControlDataProvider::FireOwnerDrawCellPrint(LONG dc, const VARIANT* bookmark, int split, int column, int left,
                                                 int top, int right, int bottom) {
    // The handler answers through this variable. It stays 0 when no handler sets it, and the
    // result is then false.
    short done = 0;
    GuardVoid([&] {
        event::OwnerDrawCellPrint.Fire(control_, dc, bookmark ? Variant(*bookmark) : Variant::Null(), split, column,
                                       left, top, right, bottom, &done);
    });
    return done != 0;
}

bool ControlDataProvider::FireOwnerDrawPage(LONG dc, bool header, int page, int pages, int group, int groups,
                                            int subpage, int subpages, int left, int top, int right, int bottom) {
    const auto& fired = header ? event::OwnerDrawPageHeader : event::OwnerDrawPageFooter;
    GuardVoid(
        [&] { fired.Fire(control_, dc, page, pages, group, groups, subpage, subpages, left, top, right, bottom); });
    return true;
}

bool ControlDataProvider::ContinuesGroup(int level) {
    // Levels count from 0 here and from 1 in the request, so level 0 asks about 1. The negation
    // also makes a row without a bookmark count as continuing its group.
    return !WithBookmark([&](const Blob& bookmark) {
        const int flags = control_.Outline().GroupRowRequest(bookmark, level + 1, OutlineOperation::GetFlags);
        return (flags & outline::FirstOfGroup) != 0;
    });
}

}  // namespace vtl
