/*
 * Keeps a rowset's current row and chapter, holding a reference to each. A move takes two calls:
 * ClearRowPosition asks the sinks and lets go of the row, and only then does SetRowPosition accept
 * a new one and tell them. The cleared_ flag ties the two together.
 */
#include "companions/rowset/row_position.h"

#include "framework/win32/guard.h"

namespace vtl {
namespace {

NotifyPoint::Announcement PositionChange(DBREASON reason) {
    return [reason](IUnknown& sink, DBEVENTPHASE phase, BOOL cantDeny) {
        return static_cast<IRowPositionChange&>(sink).OnRowPositionChange(reason, phase, cantDeny);
    };
}

}  // namespace

RowPosition::~RowPosition() {
    DropRow();
    ReleaseChapter(chapter_);
}

void RowPosition::DropRow() {
    flags_ = DBPOSITION_NOROW;
    // The member is emptied before the call, so code that runs during the release sees no current
    // row. A row is only ever set with a rowset present, hence no test of rowset_.
    if (const HROW row = std::exchange(row_, DB_NULL_HROW)) rowset_->ReleaseRows(1, &row, nullptr, nullptr, nullptr);
}

HRESULT RowPosition::AddRefChapter(HCHAPTER chapter) {
    if (chapter == DB_NULL_HCHAPTER) return S_OK;
    const auto chaptered = rowset_.As<IChapteredRowset>();
    return chaptered ? chaptered->AddRefChapter(chapter, nullptr) : DB_E_BADCHAPTER;
}

void RowPosition::ReleaseChapter(HCHAPTER chapter) {
    // The interface is used unchecked because a chapter other than the null one is stored only
    // after AddRefChapter has found it.
    if (chapter != DB_NULL_HCHAPTER) rowset_.As<IChapteredRowset>()->ReleaseChapter(chapter, nullptr);
}

STDMETHODIMP RowPosition::Initialize(IUnknown* rowset) {
    if (rowset_) return DB_E_ALREADYINITIALIZED;
    rowset_ = Query<IRowset>(rowset);
    return rowset_ ? S_OK : E_INVALIDARG;
}

STDMETHODIMP RowPosition::GetRowset(REFIID iid, IUnknown** rowset) {
    if (!rowset) return E_INVALIDARG;
    *rowset = nullptr;
    return rowset_ ? rowset_->QueryInterface(iid, reinterpret_cast<void**>(rowset)) : E_UNEXPECTED;
}

STDMETHODIMP RowPosition::GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) {
    if (!row) return E_INVALIDARG;
    if (!rowset_) return E_UNEXPECTED;
    // The caller gets a reference of its own and must release it; the position keeps the one it
    // has.
    if (row_) VTL_RETURN_IF_FAILED(rowset_->AddRefRows(1, &row_, nullptr, nullptr));
    *row = row_;
    // A caller that passes no `chapter` gets no reference to one, which it could not release.
    if (chapter) *chapter = SUCCEEDED(AddRefChapter(chapter_)) ? chapter_ : DB_NULL_HCHAPTER;
    if (flags) *flags = flags_;
    return S_OK;
}

STDMETHODIMP RowPosition::ClearRowPosition() {
    if (!rowset_) return E_UNEXPECTED;
    // Keeps the object alive should a sink release it while being asked.
    const InterfacePtr alive(this);
    return Guard([&] {
        // On a refusal the row, the chapter and cleared_ all stay as they were.
        if (!point_.Ask(PositionChange(DBREASON_ROWPOSITION_CLEARED))) return DB_E_CANCELED;
        DropRow();
        cleared_ = true;
        return S_OK;
    });
}

STDMETHODIMP RowPosition::SetRowPosition(HCHAPTER chapter, HROW row, DBPOSITIONFLAGS flags) {
    if (!cleared_) return E_UNEXPECTED;
    // DBPOSITION_OK and a row must come together. OK with a null row is refused, and so is
    // DBPOSITION_EOF with a row.
    if (flags > DBPOSITION_EOF || (flags == DBPOSITION_OK) != (row != DB_NULL_HROW)) return E_INVALIDARG;
    // Both references are taken before any member changes, so a failure leaves the position as it
    // was; only the chapter has to be given back if the row is bad.
    VTL_RETURN_IF_FAILED(AddRefChapter(chapter));
    if (row && FAILED(rowset_->AddRefRows(1, &row, nullptr, nullptr))) {
        ReleaseChapter(chapter);
        return DB_E_BADROWHANDLE;
    }
    const DBREASON reason = chapter == chapter_ ? DBREASON_ROWPOSITION_CHANGED : DBREASON_ROWPOSITION_CHAPTERCHANGED;
    // The new chapter is already referenced, so setting the same one again cannot free it in
    // between.
    ReleaseChapter(std::exchange(chapter_, chapter));
    // Nothing to release here: ClearRowPosition has dropped the former row.
    row_ = row;
    flags_ = flags;
    cleared_ = false;
    return Guard([&] {
        point_.Tell(PositionChange(reason), DBEVENTPHASE_DIDEVENT);
        return S_OK;
    });
}

}  // namespace vtl
