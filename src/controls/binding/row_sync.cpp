// Keeping the rows in view, and the cursor's window, in step with changed data and a changed size.

#include "controls/binding/data_binding.h"
#include "controls/binding/display_refresh.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "data/binding/control_cursor.h"
#include "data/oledb/oledb_cursor.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

// Divides the count of rows that fit in the grid into whole blocks when the fetch window is sized.
constexpr int RowsPerBlock = 10;
/// A grid that is larger than this has not been laid out.
constexpr LONG MostPixels = 0xFFFF;

// Answers one entry for each visible row, from the top down. A row without a readable bookmark
// keeps a cleared entry, so that entry i still stands for the first visible row plus i.
std::vector<Blob> BookmarksInView(const DisplayRows& rows) {
    std::vector<Blob> bookmarks(rows.GetVisibleRowCount());
    for (int row = rows.FirstVisibleRow(); Blob & bookmark : bookmarks) {
        if (!rows.GetRowBookmark(row++, bookmark)) bookmark.Clear();
    }
    return bookmarks;
}

}  // namespace

void DisplayRefresh::RequestRowSync() {
    // Further requests are dropped until the sync has begun. If the message cannot be posted, the
    // sync runs at once, as the flag would otherwise stay set and block later requests.
    if (std::exchange(rowSyncRequested_, true)) return;
    if (!control_.Deferred().Post(msg::SyncVisibleRows)) SyncVisibleRows();
}

void DisplayRefresh::SyncVisibleRows() {
    rowSyncRequested_ = false;
    const auto cursor = control_.Binding().Cursor();
    if (!cursor || control_.Binding().Postpone([this] { SyncVisibleRows(); })) return;
    Blob position;
    if (FAILED(cursor->GetPosition(position, 0))) position.Clear();
    const GridPort& port = control_.Port();
    const int rowCount = control_.Rows().RowCount();
    int row = control_.Rows().FirstVisibleRow();
    // Taken before the window is flushed and the cursor moved, as these are what the loop compares
    // the cursor's rows with.
    const std::vector<Blob> shown = BookmarksInView(control_.Rows());

    cursor->FlushWindow();
    for (const Blob& former : shown) {
        const HRESULT moved = cursor->MoveToDisplayRow(row);
        Blob bookmark;
        if (FAILED(moved) || FAILED(cursor->GetBookmark(bookmark))) return RefreshIfIdle();
        const bool isCurrent = moved == S_OK && bookmark == position;
        // If rows 5 to 8 showed A, B, C, D and the cursor now yields A, C, D, E, rows 6 to 8 are
        // refreshed. The last row is refreshed even when its bookmark is the same.
        const bool changed = moved != S_OK || bookmark != former || row == rowCount;
        if (isCurrent) port.Perform(msg::SetCurrentRowQuietly, true, row);
        if (changed) port.Perform(msg::RefreshRow, row);
        if (isCurrent || changed) port.Perform(msg::RepaintRecordSelector, row);
        ++row;
    }
}

void DisplayRefresh::SyncSharedRowPosition() {
    const auto cursor = control_.Binding().Cursor();
    if (cursor && control_.Binding().Postpone([this] { SyncSharedRowPosition(); })) return;
    // The cursor that posted this may have been let go of since, and is to post again once it is bound again.
    if (auto* const own = static_cast<ControlCursor*>(control_.FindCursor(dispid::control::RowSource))) {
        own->reorderPosted = false;
    }
    if (!cursor) return;
    cursor->reorderPosted = false;

    // The row for new records comes after the data and has no bookmark to return to, so the
    // cursor's position is read only when the current row is another one.
    const int current = control_.Rows().CurrentRow();
    const bool onAddNewRow = control_.State().addNewOffered && current >= control_.Rows().RowCount();
    Blob position;
    const bool returns = !onAddNewRow && SUCCEEDED(cursor->GetPosition(position, 0));
    Variant bookmark;
    if (returns) position.ToSafeArrayVariant(&bookmark);

    // The window holds the rows in their former order.
    cursor->Window().ReleaseAll();
    cursor->MoveTo(BookmarkFirst, 0);
    cursor->OnNotify(CursorCode::ChapterChanged, {}, returns ? &bookmark : nullptr);
    if (!onAddNewRow) return;
    // The last row is shown first, and the row after it then becomes the current one again.
    ShowLastRow();
    control_.Port().Perform(msg::SetCurrentRow, control_.Rows().CurrentRow() + 1);
}

void DisplayRefresh::SizeFetchWindow(DataCursor& cursor) const {
    cursor.Window().SetSize(windowBlocks_, cursor.Window().RowsPerBlock());
}

void DisplayRefresh::ResizeFetchWindow(bool deferred) {
    // A request still in the queue is superseded, whether this call posts a new one or does the
    // work itself.
    control_.Deferred().Withdraw(msg::ResizeFetchWindow.number);
    if (deferred) {
        control_.Deferred().Post(msg::ResizeFetchWindow);
        return;
    }
    if (control_.Binding().Postpone([this] { ResizeFetchWindow(false); })) return;

    const RECT area = control_.Port().Perform(msg::GetGridClientRect);
    const int rowHeight = control_.Port().Perform(msg::GetRowHeight);
    if (area.right > MostPixels || area.bottom > MostPixels || rowHeight <= 0) return;
    // Both divisions round down, and the added block covers the remainder: 400 pixels at 17 a row
    // give 23 rows, and so 2 + 1 = 3 blocks.
    const int blocks = (area.bottom - area.top) / rowHeight / RowsPerBlock + 1;
    // The window only grows here. A grid made smaller keeps its blocks.
    if (blocks <= windowBlocks_) return;

    // Kept even without a cursor, since SizeFetchWindow reads it for whichever cursor it is given.
    windowBlocks_ = blocks;
    const auto cursor = control_.Binding().Cursor();
    if (!cursor) return;
    // Resizing empties the window, which must first hand its place back to the cursor.
    cursor->FlushWindow();
    SizeFetchWindow(*cursor);
    control_.Port().Perform(msg::RefreshAll);
}

}  // namespace vtl
