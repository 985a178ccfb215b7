/*
 * Reads and sets the position shared through the provider's row position object, and translates
 * between it and bookmarks. GetSharedBookmark turns what ReadSharedRow finds into a bookmark, with
 * BookmarkFirst and BookmarkLast for the places beyond the rows; SetPosition goes the other way
 * through ReachRow and SetRowPosition. The shared position is separate from position_, the fetch
 * position that LocateRow moves.
 */
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl {

OleDbCursor::SharedRow OleDbCursor::ReadSharedRow() {
    if (const HRESULT open = CheckOpen(); FAILED(open)) return {open};
    const auto rowset = member_.rowset;
    HCHAPTER chapter = DB_NULL_HCHAPTER;
    HROW row = DB_NULL_HROW;
    DBPOSITIONFLAGS flags = DBPOSITION_NOROW;
    const HRESULT result = InterfacePtr(member_.rowPosition)->GetRowPosition(&chapter, &row, &flags);
    if (FAILED(result)) return {result};
    // GetRowPosition hands over a reference to both row and chapter, so both go straight into
    // holders that release them.
    return {S_OK, flags, HeldRow(rowset.Get(), row), HeldChapter(rowset.Get(), chapter)};
}

HRESULT OleDbCursor::GetPosition(Blob& out, int offset) {
    const auto alive = KeepAlive();
    Blob current;
    VTL_RETURN_IF_FAILED(GetSharedBookmark(current));
    if (offset == 0) {
        out = std::move(current);
        return S_OK;
    }
    const ReachedRow reached = ReachRow(current, offset);
    VTL_RETURN_IF_FAILED(reached.result);
    // Running off an end is a place, not an error: offset 1 from the last row gives BookmarkLast
    // and S_OK.
    out = reached.result == S_OK ? reached.bookmark : offset < 0 ? BookmarkFirst : BookmarkLast;
    return S_OK;
}

HRESULT OleDbCursor::GetSharedBookmark(Blob& out) {
    VTL_RETURN_IF_FAILED(CheckOpen());
    // The pending row cannot be reached by moving, so the place held before the insert stands for
    // it.
    if (edit_.newRow) {
        out = edit_.positionBeforeInsert;
        return S_OK;
    }
    const SharedRow shared = ReadSharedRow();
    VTL_RETURN_IF_FAILED(shared.result);
    switch (shared.flags) {
        case DBPOSITION_OK: break;
        case DBPOSITION_NOROW:
        case DBPOSITION_BOF: out = BookmarkFirst; return S_OK;
        case DBPOSITION_EOF: out = BookmarkLast; return S_OK;
        default: return E_FAIL;
    }
    if (!IsRowInChapter(shared.row.Get())) {
        out = BookmarkFirst;
        return S_OK;
    }
    const HRESULT read = GetRowBookmark(shared.row.Get(), out);
    if (read != DB_E_DELETEDROW) return read;
    out = NeighbourOfRemovedRow();
    return S_OK;
}

Blob OleDbCursor::NeighbourOfRemovedRow() {
    // With rows A, B and C and C removed, the step forward runs off the end and the step back
    // gives B. If the provider fails instead, the remembered follower serves.
    const Blob removed = edit_.removedRowBookmark;
    ReachedRow reached = ReachRow(removed, 1);
    if (reached.result == DB_S_ENDOFROWSET) reached = ReachRow(removed, -1);
    if (reached.result == S_OK) return reached.bookmark;
    const bool followerKnown = FAILED(reached.result) && !edit_.followingRowBookmark.IsEmpty();
    return followerKnown ? edit_.followingRowBookmark : BookmarkLast;
}

HRESULT OleDbCursor::SetPosition(const Blob& bookmark, int offset) {
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(CheckOpen());
    // Callers see success although nothing moved.
    if (positionLock > 0) return S_OK;
    if (offset == 0 && bookmark.IsFirstBookmark()) return SetPositionOffEnd(DBPOSITION_BOF);
    if (offset == 0 && bookmark.IsLastBookmark()) return SetPositionOffEnd(DBPOSITION_EOF);

    Blob start = bookmark;
    // Here the current bookmark means the shared position, whereas LocateRow takes it to mean
    // position_.
    if (bookmark.IsCurrentBookmark()) VTL_RETURN_IF_FAILED(GetSharedBookmark(start));
    const ReachedRow reached = ReachRow(start, offset);
    VTL_RETURN_IF_FAILED(reached.result);
    // Leaving a deleted row forgets where it stood, so the fetch position must get off it first.
    if (position_ == edit_.removedRowBookmark) LocateRow(BookmarkCurrent, 0);
    if (reached.result == S_OK) return SetRowPosition(reached.row.Get(), DBPOSITION_OK);
    return offset == 0 ? E_FAIL : SetPositionOffEnd(offset < 0 ? DBPOSITION_BOF : DBPOSITION_EOF);
}

HRESULT OleDbCursor::SetPositionOffEnd(DBPOSITIONFLAGS flags) {
    VTL_RETURN_IF_FAILED(SetRowPosition(DB_NULL_HROW, flags));
    return DB_S_ENDOFROWSET;
}

HRESULT OleDbCursor::SetRowPosition(HROW row, DBPOSITIONFLAGS flags) {
    const auto rowPosition = member_.rowPosition;
    if (!rowPosition) return E_FAIL;
    // Clearing raises the event in which leaving the old row can be refused; a failure here ends
    // the move before the new row is set.
    VTL_RETURN_IF_FAILED(rowPosition->ClearRowPosition());
    return rowPosition->SetRowPosition(Chapter(), row, flags);
}

HRESULT OleDbCursor::SyncFromRowPosition() {
    const auto alive = KeepAlive();
    const SharedRow shared = ReadSharedRow();
    if (FAILED(shared.result) || shared.flags == DBPOSITION_OK) return shared.result;
    const ScopedValue navigating(own_.selfNavigating, true);
    // One step from BookmarkFirst is the first row; without rows the position ends up at
    // DBPOSITION_EOF. The flag keeps OnRowPositionChange from passing this on.
    return SetPosition(BookmarkFirst, 1);
}

bool OleDbCursor::IsAtEnd() {
    Blob position;
    return SUCCEEDED(GetPosition(position, 0)) && (position.IsFirstBookmark() || position.IsLastBookmark());
}

bool OleDbCursor::IsSameRow(HROW a, HROW b) const {
    if (!IsOpen()) return false;
    // Equal handles are the same row; unequal ones need the provider's word unless
    // literalIdentity_ rules that out.
    if (a == b || literalIdentity_) return a == b;
    const auto identity = Query<IRowsetIdentity>(Rowset());
    return identity && identity->IsSameRow(a, b) == S_OK;
}

bool OleDbCursor::IsCurrentRow(HROW row) {
    const SharedRow shared = ReadSharedRow();
    return shared.row && IsSameRow(row, shared.row.Get());
}

bool OleDbCursor::IsRowInChapter(HROW row) const {
    if (!IsOpen()) return false;
    if (Chapter() == DB_NULL_HCHAPTER) return true;
    const auto membership = Query<IRowsetChapterMember>(Rowset());
    // Only a definite S_FALSE excludes the row; a failed call or a missing interface counts as
    // membership.
    return !membership || membership->IsRowInChapter(Chapter(), row) != S_FALSE;
}

}  // namespace vtl
