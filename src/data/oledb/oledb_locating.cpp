#include <algorithm>
#include <limits>

#include "data/oledb/ado_recordset.h"
#include "data/oledb/oledb_cursor.h"
#include "data/oledb/row_layout.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

constexpr int Forwards = 1;
constexpr int Backwards = -1;

/// Keeps an offset where it can be negated.
int ClampOffset(std::int64_t offset) {
    constexpr std::int64_t limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(offset, -limit, limit));
}

/// To a provider the two standard bookmarks are the first and the last row, not the places beyond them.
int ProviderOffset(const Blob& start, int offset) {
    return ClampOffset(std::int64_t{offset} + (start.IsFirstBookmark() ? -1 : start.IsLastBookmark() ? 1 : 0));
}

int ClampCount(DBCOUNTITEM count) {
    return static_cast<int>(std::min<DBCOUNTITEM>(count, std::numeric_limits<int>::max()));
}

}  // namespace

HRESULT OleDbCursor::LocateRow(const Blob& bookmark, int offset) {
    const auto alive = KeepAlive();
    const bool relative = bookmark.IsCurrentBookmark();
    const Blob start = relative ? position_ : bookmark;
    if (relative) offset = ClampOffset(std::int64_t{offset} + pendingOffset_);

    ReachedRow reached = ReachRow(start, offset);
    steppedHoles_ = reached.holesStepped;
    heldRow_ = std::move(reached.row);
    if (reached.result == DB_E_NOTREENTRANT) {
        position_ = start;
        pendingOffset_ = offset;
        return S_OK;
    }
    VTL_RETURN_IF_FAILED(reached.result);
    pendingOffset_ = 0;
    if (reached.result == S_OK) {
        position_ = std::move(reached.bookmark);
    } else {
        position_ = offset < 0 ? BookmarkFirst : offset > 0 ? BookmarkLast : start;
    }
    return reached.result;
}

OleDbCursor::ReachedRow OleDbCursor::ReachRow(const Blob& start, int offset) {
    if (!IsOpen() || start.IsEmpty()) return {E_FAIL};
    const int providerOffset = ProviderOffset(start, offset);
    // Nothing lies before the first row, which a provider that stops there would not say.
    if (start.IsFirstBookmark() && providerOffset < 0) return {DB_S_ENDOFROWSET};
    const int step = offset < 0 ? Backwards : offset > 0 ? Forwards : 0;
    ReachedRow reached = ReadRowAt(start, providerOffset, Forwards, step);
    if (reached.result == DB_E_BADBOOKMARK && start == edit_.removedRowBookmark) {
        reached = ReachFromRemovedRow(offset);
    } else if (reached.result == S_OK && providerOffset < 0 &&
               !LeadsBackTo(start, reached.bookmark, reached.travelled)) {
        // Some providers stop at the first row, and own up to running off the start only when they fetch backwards.
        reached.row.Reset();
        reached = ReadRowAt(start, providerOffset, Backwards, step);
        // One that cannot fetch backwards has shown that the row would lie before the first.
        if (reached.result == DB_E_CANTFETCHBACKWARDS) reached = {DB_S_ENDOFROWSET};
    }
    // The pending new row cannot be reached by moving.
    if (reached.result == S_OK && IsNewRow(reached.row.Get())) return {DB_S_ENDOFROWSET};
    return reached;
}

OleDbCursor::ReachedRow OleDbCursor::ReachFromRemovedRow(int offset) {
    const Blob following = edit_.followingRowBookmark;
    if (following.IsEmpty()) {
        Notify(CursorCode::RowsReordered);
        return {DB_E_BADBOOKMARK};
    }
    const auto reach = [&](int distance) {
        return ReadRowAt(following, ProviderOffset(following, distance), Forwards);
    };
    ReachedRow reached = reach(offset < 0 ? offset : offset - 1);
    // The row before stands in for the deleted row itself; the first row has none.
    if (offset == 0 && reached.result == DB_S_ENDOFROWSET) return reach(0);
    return reached;
}

OleDbCursor::ReachedRow OleDbCursor::ReadRowAt(const Blob& start, int offset, int direction, int step) {
    // A hole that a delete left in a keyset is counted by the provider but cannot be read, not even for its
    // bookmark: a move goes on over it, one row at a time in the direction in which it went.
    for (std::int64_t travelled = offset;; travelled += step) {
        RowBatch batch = GetRowsAt(start, ClampOffset(travelled), direction);
        if (FAILED(batch.result)) return {batch.result};
        DetermineBookmarkTypes();
        if (batch.rows.empty()) return {DB_S_ENDOFROWSET};
        Blob bookmark;
        const HRESULT read = GetRowBookmark(batch.rows.front().Get(), bookmark);
        const bool isNewRow = IsNewRow(batch.rows.front().Get());
        if (read == DB_E_DELETEDROW && step != 0 && !isNewRow && travelled == ClampOffset(travelled)) continue;
        // Some providers give a pending insert no bookmark until it is stored; ReachRow answers that it is out of
        // reach.
        if (FAILED(read) && !isNewRow) return {read};
        const auto holes = static_cast<int>(std::min<std::int64_t>(std::abs(travelled - offset), INT_MAX));
        return {S_OK, std::move(batch.rows.front()), std::move(bookmark), ClampOffset(travelled), holes};
    }
}

bool OleDbCursor::LeadsBackTo(const Blob& start, const Blob& reached, int offset) {
    Blob target = start;
    if (start.IsLastBookmark()) {
        // No row has BookmarkLast for its bookmark: the last row stands for it.
        ReachedRow last = ReadRowAt(BookmarkLast, 0, Forwards, Backwards);
        if (last.result != S_OK) return false;
        target = std::move(last.bookmark);
    }
    const ReachedRow back = ReadRowAt(reached, -offset, Forwards, offset < 0 ? Forwards : Backwards);
    return back.result == S_OK && back.bookmark == target;
}

RowBatch OleDbCursor::GetRowsAt(const Blob& start, DBROWOFFSET offset, int count) {
    const auto rowset = member_.rowset;
    if (!rowset) return {E_FAIL};
    RowBatch batch = TakeRows(rowset.Get(), std::abs(count), [&](DBCOUNTITEM* obtained, HROW** handles) {
        return rowset->GetRowsAt(0, Chapter(), start.Length(), start.Data(), offset, count, obtained, handles);
    });
    // A provider may fire events while it fetches, and a handler may have opened the cursor on something else.
    if (rowset != member_.rowset) return {E_FAIL};
    if (batch.result == DB_E_BADSTARTPOSITION) batch.result = DB_S_ENDOFROWSET;
    // Fewer rows than asked for, but not the end: the caller asks again from the last of them.
    if (batch.result == DB_S_ROWLIMITEXCEEDED) {
        batch.result = S_OK;
        batch.limited = true;
    }
    return batch;
}

RowBatch OleDbCursor::GetRowsFrom(const Blob& start, int offset, int count) {
    return GetRowsAt(start, ProviderOffset(start, offset), count);
}

HRESULT OleDbCursor::OffsetBookmark(Blob& bookmark, int offset) {
    ReachedRow reached = ReachRow(bookmark, offset);
    if (reached.result == S_OK) bookmark = std::move(reached.bookmark);
    return reached.result;
}

std::optional<Blob> OleDbCursor::FollowerOf(const Blob& bookmark) {
    ReachedRow next = ReachRow(bookmark, 1);
    if (FAILED(next.result)) return std::nullopt;
    return next.result == S_OK ? std::move(next.bookmark) : BookmarkLast;
}

HRESULT OleDbCursor::GetRowBookmark(HROW row, Blob& out) {
    const auto alive = KeepAlive();
    DetermineBookmarkColumn();
    VTL_RETURN_IF_FAILED(CheckOpen());
    if (!bookmarkColumn_) return E_FAIL;
    const auto rowset = member_.rowset;
    if (!bookmarkAccessor_) {
        RowLayout layout;
        layout.AddBookmark(bookmarkColumn_->size);
        const auto created = std::make_shared<RowAccessor>();
        VTL_RETURN_IF_FAILED(created->Create(*rowset, std::move(layout)));
        bookmarkAccessor_ = created;
    }

    const auto accessor = bookmarkAccessor_;
    RowImage image(*accessor);
    VTL_RETURN_IF_FAILED(image.Read(*rowset, row));
    std::optional<Blob> bookmark = image.Bookmark(0);
    if (!bookmark) return E_FAIL;
    out = std::move(*bookmark);
    return S_OK;
}

void OleDbCursor::DetermineBookmarkColumn() {
    // A column list that could not be read is asked for again, as the bookmarks are no use without it.
    if (FAILED(CheckOpen()) || bookmarkColumn_) return;
    bookmarkColumn_ = ReadBookmarkColumn({Rowset(), dataSource_.Get(), dataMember_});
}

void OleDbCursor::DetermineBookmarkTypes() {
    DetermineBookmarkColumn();
    // A recordset without rows has no bookmark to show its type, so it is asked again until it has one.
    if (FAILED(CheckOpen()) || recordsetBookmarkType_ != VT_EMPTY) return;
    const AdoRecordset recordset(dataSource_.Get(), dataMember_);
    {
        // A recordset may set its current row in order to answer.
        const ScopedValue navigating(own_.selfNavigating, true);
        recordsetBookmarkType_ = recordset.BookmarkType();
    }
    if (!batchModeSet_ && recordset.LocksInBatches()) commitEachRow_ = false;
}

VARTYPE OleDbCursor::GetBookmarkType() {
    const auto alive = KeepAlive();
    DetermineBookmarkTypes();
    return bookmarkColumn_ && bookmarkColumn_->type != DBTYPE_VARIANT ? bookmarkColumn_->type : VARTYPE{VT_EMPTY};
}

HRESULT OleDbCursor::CheckRow(const Blob& bookmark, int offset) {
    if (Window().FindBookmark(bookmark, offset)) return S_OK;
    const auto alive = KeepAlive();
    Blob start = bookmark;
    if (bookmark.IsCurrentBookmark()) VTL_RETURN_IF_FAILED(GetBookmark(start));
    const HRESULT result = ReachRow(start, offset).result;
    // As for a move, a busy provider is no reason to doubt the row.
    return result == DB_E_NOTREENTRANT ? S_OK : result;
}

HRESULT OleDbCursor::GetApproximateCount(int& rows, bool& complete) {
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(CheckOpen());
    complete = true;
    if (const auto status = Query<IDBAsynchStatus>(Rowset())) {
        DBASYNCHPHASE phase = DBASYNCHPHASE_INITIALIZATION;
        status->GetStatus(Chapter(), DBASYNCHOP_OPEN, nullptr, nullptr, &phase, nullptr);
        complete = phase == DBASYNCHPHASE_COMPLETE;
    }
    InterfacePtr<IRowsetScroll> scroll;
    VTL_RETURN_IF_FAILED(QueryRowset(scroll));
    DBCOUNTITEM count = 0;
    VTL_RETURN_IF_FAILED(scroll->GetApproximatePosition(Chapter(), 0, nullptr, nullptr, &count));
    rows = ClampCount(count);
    return S_OK;
}

HRESULT OleDbCursor::GetApproximatePosition(const Blob& bookmark, int& position, int& rows) {
    InterfacePtr<IRowsetScroll> scroll;
    VTL_RETURN_IF_FAILED(QueryRowset(scroll));
    DBCOUNTITEM place = 0;
    DBCOUNTITEM count = 0;
    VTL_RETURN_IF_FAILED(scroll->GetApproximatePosition(Chapter(), bookmark.Length(), bookmark.Data(), &place, &count));
    position = std::max(ClampCount(place) - 1, 0);
    rows = ClampCount(count);
    return S_OK;
}

HRESULT OleDbCursor::GetCurrentPosition(int& position, int& rows) {
    const auto alive = KeepAlive();
    Blob bookmark;
    VTL_RETURN_IF_FAILED(GetBookmark(bookmark));
    return GetApproximatePosition(bookmark, position, rows);
}

HRESULT OleDbCursor::MoveToRatio(int numerator, int denominator) {
    const auto alive = KeepAlive();
    InterfacePtr<IRowsetScroll> scroll;
    VTL_RETURN_IF_FAILED(QueryRowset(scroll));
    const RowBatch batch = TakeRows(scroll.Get(), 1, [&](DBCOUNTITEM* obtained, HROW** handles) {
        return scroll->GetRowsAtRatio(0, Chapter(), numerator, denominator, 1, obtained, handles);
    });
    VTL_RETURN_IF_FAILED(batch.result);
    if (batch.rows.empty()) return DB_S_ENDOFROWSET;
    Blob bookmark;
    VTL_RETURN_IF_FAILED(GetRowBookmark(batch.rows.front().Get(), bookmark));
    return LocateRow(bookmark, 0);
}

}  // namespace vtl
