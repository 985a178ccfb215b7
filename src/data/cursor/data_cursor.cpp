/*
 * Reads the current row through a window of fetched rows, and reads the field list on first use. A
 * read passes through ReadCurrentCell to FillWindow, which prepares the row accessor when
 * windowValid_ is false and then loads a block. Moves try the window first and go to the rowset
 * only when the target is out of reach. Calls that may fire events hold a KeepAlive, and shared
 * lists are held in locals, because a handler may destroy the cursor or replace its fields.
 */
#include "data/cursor/data_cursor.h"

#include "data/cursor/chunk_buffer.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// A field that nobody reads is fetched through this many preparations, and dropped at the next.
constexpr int MaxIdleFills = 3;

}  // namespace

DataCursor::DataCursor() : window_(*this) {}

DataCursor::~DataCursor() = default;

void DataCursor::Init(DISPID property) {
    dispid = property;
    anchorRow = 0;
}

void DataCursor::Destroy() {
    // Taking self_ ends the cursor's ownership of itself. The local keeps the object alive through
    // the Closing notification and the release, and may delete it on return.
    const auto alive = std::move(self_);
    Notify(CursorCode::Closing);
    ReleaseColumnInfo();
}

void DataCursor::ReleaseColumnInfo() {
    columns_.reset();
    // The choice of fetched fields goes with the list, so SetColumnFetched must be called again
    // for the new one.
    states_.clear();
    windowValid_ = false;
    window_.ReleaseAll();
}

HRESULT DataCursor::OnNotify(CursorCode code, const CursorArgs&, const VARIANT*) {
    if (code == CursorCode::Opened || code == CursorCode::RowsetChanged || code == CursorCode::HierarchyChanged) {
        // Not the override, which would close the rowset that is being announced.
        DataCursor::ReleaseColumnInfo();
    }
    return S_OK;
}

const ColumnList* DataCursor::GetColumnInfo() {
    if (columns_) return columns_.get();
    // The list is published before it is filled, so a nested call gets this one instead of binding
    // again. On failure it is released only if it is still the current list, since a handler may
    // have put another in its place.
    const auto list = columns_ = std::make_shared<ColumnList>();
    if (FAILED(BindColumns(*list, true, 0, false)) && columns_ == list) DataCursor::ReleaseColumnInfo();
    return columns_.get();
}

int DataCursor::FindColumnIndex(const RcString& name) {
    const ColumnList* list = GetColumnInfo();
    return list ? list->FindByName(name) : NoColumn;
}

const ColumnInfo* DataCursor::FindColumnByName(const RcString& name) {
    const ColumnList* list = GetColumnInfo();
    return list ? list->At(list->FindByName(name)) : nullptr;
}

void DataCursor::AddColumnName(ColumnList& list, const char* name, const char* defaultValue) {
    ColumnInfo field{.name = name, .updatable = true, .unbound = true};
    // Without a default the optional stays empty, and FillUnboundColumns then leaves the cell's
    // value alone.
    if (defaultValue) field.defaultValue = defaultValue;
    list.Add(std::move(field));
}

bool DataCursor::IsColumnFetched(int column) const {
    return column >= 0 && column < std::ssize(states_) && states_[column].fetched;
}

void DataCursor::SetColumnFetched(int column, bool fetch, bool keepRecent) {
    const auto alive = KeepAlive();
    const ColumnList* list = GetColumnInfo();
    if (!list || !list->Contains(column)) return;
    states_.resize(list->Count());
    ColumnFetchState& state = states_[column];
    if (fetch) state.idleFills = 0;
    if (state.fetched == fetch) return;
    // A field read lately stays fetched despite the request. Clearing usedSinceFill lets its next
    // read count as fresh use; without reads, PrepareFetch drops it later.
    if (!fetch && keepRecent && state.idleFills < MaxIdleFills) {
        state.usedSinceFill = false;
        return;
    }
    state.fetched = fetch;
    // The accessor no longer fits the chosen fields, so the window is emptied as well and the next
    // read prepares a new one.
    windowValid_ = false;
    FlushWindow();
}

HRESULT DataCursor::MoveTo(const Blob& bookmark, int offset) {
    const auto alive = KeepAlive();
    const HRESULT inWindow = window_.Seek(bookmark, offset);
    if (inWindow != FetchWindow::OutOfReach) return inWindow;

    // The fetch position has run ahead to the end of the last block, so it must come back to the current row before
    // a relative move, and after a move that fails.
    const Blob former = window_.CurrentPlace();
    window_.ReleaseAll();
    // A provider may fire events while it moves, and a handler's read would fill the window from the old position.
    const ScopeExit emptyAgain([&] { window_.ReleaseAll(); });
    if (former.IsEmpty()) return FetchAt(bookmark, offset);
    // With the current row at 3 and the fetch position at 10, a move by 20 must first return to 3
    // to arrive at 23 and not at 30.
    if (bookmark.IsCurrentBookmark()) {
        VTL_RETURN_IF_FAILED(FetchAt(former, 0));
        return FetchAt(bookmark, offset);
    }
    const HRESULT moved = FetchAt(bookmark, offset);
    if (FAILED(moved)) FetchAt(former, 0);
    return moved;
}

HRESULT DataCursor::Resync() {
    const auto alive = KeepAlive();
    Blob position;
    VTL_RETURN_IF_FAILED(GetPosition(position, 0));
    // A position before the first row becomes the first row by an offset of 1, and one after the
    // last row becomes the last by -1.
    MoveTo(position, position.IsFirstBookmark() ? 1 : position.IsLastBookmark() ? -1 : 0);
    return S_OK;
}

void DataCursor::FlushWindow() {
    const auto alive = KeepAlive();
    window_.SyncFetchPosition();
    window_.ReleaseAll();
}

HRESULT DataCursor::SeekWithAnchor(int anchor, const Blob& bookmark, int offset) {
    const auto alive = KeepAlive();
    const HRESULT result = FetchAt(bookmark, offset);
    if (SUCCEEDED(result)) anchorRow = anchor;
    return result;
}

HRESULT DataCursor::RefreshRow(const Blob& bookmark) {
    const auto alive = KeepAlive();
    Blob former;
    // A row outside the window has no stale copy to replace, so there is nothing to do.
    if (FAILED(window_.CurrentBookmark(former)) || !window_.FindBookmark(bookmark)) return S_OK;
    VTL_RETURN_IF_FAILED(MoveTo(bookmark, 0));
    ReloadCurrentRow(bookmark);
    MoveTo(former, 0);
    // The reload moved the fetch position to the refreshed row, so it is set to the former row
    // here. Passing anchorRow back leaves the anchor unchanged.
    SeekWithAnchor(anchorRow, former, 0);
    return S_OK;
}

void DataCursor::ReloadCurrentRow(const Blob& bookmark) {
    FetchedBlock block;
    const bool fetched = FetchAt(bookmark, 0) == S_OK && SUCCEEDED(FetchBlock(1, block)) && !block.rows.empty();
    // If the row is gone or another one came back, the whole window is dropped, so that no values
    // of a different row end up under this bookmark.
    if (!fetched || block.rows.front().bookmark != window_.CurrentPlace()) return FlushWindow();
    std::vector<FetchedCell>& cells = block.rows.front().cells;
    for (int column = 0; column < std::ssize(cells); ++column) {
        if (FetchedCell* cell = window_.CurrentCell(column)) *cell = std::move(cells[column]);
    }
}

HRESULT DataCursor::FillWindow() {
    if (!window_.IsEmpty()) return S_OK;
    if (!windowValid_ && FAILED(PrepareFetch())) return error::CannotInitializeBindings;
    return window_.LoadFirst();
}

HRESULT DataCursor::PrepareFetch() {
    if (!GetColumnInfo()) return E_FAIL;
    for (ColumnFetchState& state : states_) {
        if (!state.fetched) continue;
        // A field that is never read counts 1, 2, 3 over three preparations and is dropped at the
        // fourth. The first read after a preparation takes one off again in ReadCurrentCell, so a
        // field in steady use stays.
        if (state.idleFills < MaxIdleFills) {
            state.usedSinceFill = false;
            ++state.idleFills;
        } else {
            state.fetched = false;
        }
    }
    // Creating the accessor may replace the fields. The local keeps the old list alive during the
    // call, and the accessor counts as valid only if that list is still current.
    const auto list = columns_;
    VTL_RETURN_IF_FAILED(CreateRowAccessor(*list));
    windowValid_ = columns_ == list;
    return S_OK;
}

HRESULT DataCursor::FillUnboundColumns(FetchedBlock& block) {
    ChunkBuffer buffer(block.rows);
    for (int column = 0; columns_ && column < columns_->Count(); ++column) {
        const ColumnInfo& field = *columns_->At(column);
        if (!field.unbound || !IsColumnFetched(column)) continue;
        buffer.AddChunk(column);
        for (FetchedRow& row : block.rows) {
            // Each row gets a cell for every field, because ChunkBuffer later indexes the cells by
            // column. Defaults go in before the owner is asked, so a cell that it leaves alone
            // shows its default.
            row.cells.resize(columns_->Count());
            row.cells[column].unbound = true;
            if (field.defaultValue) row.cells[column].value = Variant(field.defaultValue->View());
        }
    }
    const HRESULT result = FetchUnboundColumn(buffer);
    if (FAILED(result)) block = {};
    return result;
}

HRESULT DataCursor::ReadCurrentCell(int column, const FetchedCell*& cell) {
    VTL_RETURN_IF_FAILED(FillWindow());
    cell = window_.CurrentCell(column);
    // IsColumnFetched also proves that the index lies within states_, which is used next.
    if (!cell || !IsColumnFetched(column)) return E_FAIL;
    ColumnFetchState& state = states_[column];
    if (!std::exchange(state.usedSinceFill, true)) --state.idleFills;
    return S_OK;
}

HRESULT DataCursor::GetBookmark(Blob& out) {
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(FillWindow());
    return columns_ && columns_->hasBookmark ? window_.CurrentBookmark(out) : E_FAIL;
}

HRESULT DataCursor::GetValue(int column, Variant& out) {
    const auto alive = KeepAlive();
    const FetchedCell* cell = nullptr;
    VTL_RETURN_IF_FAILED(ReadCurrentCell(column, cell));
    return cell->GetValue(out);
}

// An unknown name becomes NoColumn, which is never fetched, so the read fails like that of any
// unfetched field.
HRESULT DataCursor::GetValueByName(const RcString& name, Variant& out) { return GetValue(FindColumnIndex(name), out); }

HRESULT DataCursor::GetValueRef(int column, const char*& out) {
    const auto alive = KeepAlive();
    const FetchedCell* cell = nullptr;
    VTL_RETURN_IF_FAILED(ReadCurrentCell(column, cell));
    return cell->GetText(textHolder_, out);
}

HRESULT DataCursor::GetValueRefByName(const RcString& name, const char*& out) {
    return GetValueRef(FindColumnIndex(name), out);
}

HRESULT DataCursor::GetColumnStatus(int column, DBSTATUS& status) {
    const auto alive = KeepAlive();
    const FetchedCell* cell = nullptr;
    VTL_RETURN_IF_FAILED(ReadCurrentCell(column, cell));
    status = cell->status;
    return S_OK;
}

bool DataCursor::NeedsFullValue(int column) {
    DBSTATUS status = DBSTATUS_S_OK;
    // A status that cannot be read counts as a missing value.
    return FAILED(GetColumnStatus(column, status)) || status == DBSTATUS_S_TRUNCATED;
}

HRESULT DataCursor::SetCellValue(int column, DBSTATUS status, const VARIANT* value) {
    std::optional<Variant> copy;
    // The copy is made before the cell is touched, so a failed copy changes nothing.
    // VariantCopyInd follows references, so the cell does not depend on the caller's storage. For
    // a null value the copy stays empty, and the swap removes the override.
    if (value) VTL_RETURN_IF_FAILED(VariantCopyInd(&copy.emplace(), const_cast<VARIANT*>(value)));
    FetchedCell* cell = window_.CurrentCell(column);
    if (!cell) return E_FAIL;
    cell->status = status;
    cell->overrideValue.swap(copy);
    return S_OK;
}

HRESULT DataCursor::SetCellText(int column, DBSTATUS status, const char* text) {
    const Variant value = text ? Variant(text) : Variant::Null();
    return SetCellValue(column, status, &value);
}

}  // namespace vtl
