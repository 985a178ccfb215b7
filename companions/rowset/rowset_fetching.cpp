#include <algorithm>
#include <limits>

#include "companions/rowset/item_results.h"
#include "companions/rowset/rowset_base.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

using Rows = std::vector<SourceRow>;

size_t Magnitude(DBROWCOUNT count) { return count < 0 ? 0 - static_cast<size_t>(count) : count; }

/// An offset near the limits is off an end anyway, so it may as well stop there.
DBROWOFFSET AddOffsets(DBROWOFFSET a, DBROWOFFSET b) {
    constexpr DBROWOFFSET limit = std::numeric_limits<DBROWOFFSET>::max() / 2;
    return std::clamp(a, -limit, limit) + std::clamp(b, -limit, limit);
}

bool IsStandard(const Blob& bookmark) { return bookmark.IsFirstBookmark() || bookmark.IsLastBookmark(); }

HRESULT TakeBookmark(DBBKMARK length, const BYTE* bytes, Blob& bookmark) {
    if (length == 0 || !bytes) return E_INVALIDARG;
    bookmark.Assign(bytes, length);
    return length > STD_BOOKMARKLENGTH || IsStandard(bookmark) ? S_OK : DB_E_BADBOOKMARK;
}

bool IsSupportedComparison(DBCOMPAREOP compare) {
    return (compare & ~(DBCOMPAREOPS_CASESENSITIVE | DBCOMPAREOPS_CASEINSENSITIVE)) <= DBCOMPAREOPS_NE;
}

}  // namespace

HRESULT RowsetBase::Fetch(DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows,
                          const std::function<HRESULT(Rows&)>& read) {
    if (obtained) *obtained = 0;
    if (!obtained || !rows) return E_INVALIDARG;
    if (count == 0) return S_OK;
    const InterfacePtr<IRowset> alive(this);
    return Guard([&] {
        Rows found;
        VTL_RETURN_IF_FAILED(read(found));
        found.resize(std::min(found.size(), Magnitude(count)));
        if (!*rows && !found.empty()) *rows = TaskMemory<HROW>::Allocate(found.size()).Detach();
        for (size_t index = 0; index < found.size(); ++index)
            (*rows)[index] = handles_.Acquire(std::move(found[index]));
        *obtained = found.size();
        return found.size() < Magnitude(count) ? DB_S_ENDOFROWSET : S_OK;
    });
}

HRESULT RowsetBase::ReadRows(const RowPlace& from, DBROWCOUNT count, Rows& rows) {
    if (count > 0) return source_->ReadRows(from, count, rows);
    for (RowPlace place = from; rows.size() < Magnitude(count);) {
        const size_t before = rows.size();
        VTL_RETURN_IF_FAILED(source_->ReadRows(place, 1, rows));
        if (rows.size() == before) break;
        place = {from.chapter, rows.back().bookmark, -1};
    }
    return S_OK;
}

STDMETHODIMP RowsetBase::GetRowsAt(HWATCHREGION, HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark,
                                   DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) {
    return Fetch(count, obtained, rows, [&](Rows& found) {
        RowPlace place{chapter, {}, AddOffsets(offset, 0)};
        VTL_RETURN_IF_FAILED(TakeBookmark(length, bookmark, place.start));
        return ReadRows(place, count, found);
    });
}

STDMETHODIMP RowsetBase::GetNextRows(HCHAPTER chapter, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                                     HROW** rows) {
    return Fetch(count, obtained, rows, [&](Rows& found) {
        // The first fetch begins after the last row when it goes backwards.
        DBCOUNTITEM passed = nextFetch_.contains(chapter) ? nextFetch_[chapter] : 0;
        if (!nextFetch_.contains(chapter) && (offset < 0 || (offset == 0 && count < 0))) {
            VTL_RETURN_IF_FAILED(source_->GetCount(chapter, passed));
        }
        const DBROWOFFSET place = AddOffsets(passed, offset);
        VTL_RETURN_IF_FAILED(ReadRows({chapter, BookmarkFirst, count > 0 ? place : place - 1}, count, found));
        if (!found.empty()) nextFetch_[chapter] = count > 0 ? place + std::ssize(found) : place - std::ssize(found);
        return S_OK;
    });
}

STDMETHODIMP RowsetBase::RestartPosition(HCHAPTER chapter) {
    nextFetch_.erase(chapter);
    return S_OK;
}

STDMETHODIMP RowsetBase::GetRowsAtRatio(HWATCHREGION, HCHAPTER chapter, DBCOUNTITEM numerator, DBCOUNTITEM denominator,
                                        DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) {
    return Fetch(count, obtained, rows, [&](Rows& found) {
        if (denominator == 0 || numerator > denominator) return DB_E_BADRATIO;
        // The ratio names a place between two rows, so that 1 is after the last and 0 before the first.
        if (numerator == denominator) return count > 0 ? S_OK : ReadRows({chapter, BookmarkLast, 0}, count, found);
        DBCOUNTITEM total = 0;
        VTL_RETURN_IF_FAILED(source_->GetCount(chapter, total));
        const auto place = static_cast<DBROWOFFSET>(static_cast<double>(total) * numerator / denominator);
        return ReadRows({chapter, BookmarkFirst, count > 0 ? place : place - 1}, count, found);
    });
}

STDMETHODIMP RowsetBase::GetRowsByBookmark(HCHAPTER chapter, DBCOUNTITEM count, const DBBKMARK* lengths,
                                           const BYTE** bookmarks, HROW* rows, DBROWSTATUS* statuses) {
    if (!lengths || !bookmarks || !rows) return E_INVALIDARG;
    ItemResults results;
    for (DBCOUNTITEM index = 0; index < count; ++index) {
        HROW* row = &rows[index];
        *row = DB_NULL_HROW;
        DBCOUNTITEM obtained = 0;
        if (lengths[index] > STD_BOOKMARKLENGTH)
            GetRowsAt(0, chapter, lengths[index], bookmarks[index], 0, 1, &obtained, &row);
        results.CountRow(statuses, index, obtained > 0 ? DBROWSTATUS_S_OK : DBROWSTATUS_E_INVALID);
    }
    return results.Overall();
}

STDMETHODIMP RowsetBase::FindNextRow(HCHAPTER chapter, HACCESSOR accessor, void* value, DBCOMPAREOP compare,
                                     DBBKMARK length, const BYTE* bookmark, DBROWOFFSET offset, DBROWCOUNT count,
                                     DBCOUNTITEM* obtained, HROW** rows) {
    return Fetch(count, obtained, rows, [&](Rows& found) {
        std::vector<FieldValue> fields;
        VTL_RETURN_IF_FAILED(ReadFields(accessor, value, fields));
        if (fields.size() != 1) return DB_E_BADBINDINFO;
        if (!IsSupportedComparison(compare)) return DB_E_BADCOMPAREOP;
        RowPlace place{chapter, {}, AddOffsets(offset, 0)};
        VTL_RETURN_IF_FAILED(TakeBookmark(length, bookmark, place.start));

        std::optional<SourceRow> match;
        VTL_RETURN_IF_FAILED(source_->Find(place, count < 0, {fields[0].ordinal, compare, fields[0].value}, match));
        if (match && Magnitude(count) > 1) return ReadRows({chapter, match->bookmark, 0}, count, found);
        if (match) found.push_back(std::move(*match));
        return S_OK;
    });
}

STDMETHODIMP RowsetBase::GetApproximatePosition(HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark,
                                                DBCOUNTITEM* position, DBCOUNTITEM* count) {
    const InterfacePtr<IRowset> alive(this);
    return Guard([&] {
        Blob row;
        if (length > 0) VTL_RETURN_IF_FAILED(TakeBookmark(length, bookmark, row));
        DBCOUNTITEM total = 0;
        if (count || IsStandard(row)) VTL_RETURN_IF_FAILED(source_->GetCount(chapter, total));
        if (count) *count = total;
        if (!position || row.IsEmpty()) return S_OK;
        if (!IsStandard(row)) return source_->GetPosition(chapter, row, *position);
        *position = row.IsLastBookmark() ? total : std::min<DBCOUNTITEM>(total, 1);
        return S_OK;
    });
}

STDMETHODIMP RowsetBase::Compare(HCHAPTER, DBBKMARK firstLength, const BYTE* first, DBBKMARK secondLength,
                                 const BYTE* second, DBCOMPARE* comparison) {
    if (!comparison) return E_INVALIDARG;
    return Guard([&] {
        Blob a;
        Blob b;
        VTL_RETURN_IF_FAILED(TakeBookmark(firstLength, first, a));
        VTL_RETURN_IF_FAILED(TakeBookmark(secondLength, second, b));
        // The bookmarks are not ordered.
        *comparison = a == b ? DBCOMPARE_EQ : DBCOMPARE_NE;
        return S_OK;
    });
}

STDMETHODIMP RowsetBase::Hash(HCHAPTER, DBBKMARK count, const DBBKMARK* lengths, const BYTE** bookmarks,
                              DBHASHVALUE* hashes, DBROWSTATUS* statuses) {
    if (count > 0 && (!lengths || !bookmarks || !hashes)) return E_INVALIDARG;
    ItemResults results;
    for (DBBKMARK index = 0; index < count; ++index) {
        const bool valid = lengths[index] > STD_BOOKMARKLENGTH && bookmarks[index];
        hashes[index] = valid ? HashBytes({bookmarks[index], lengths[index]}) : 0;
        results.CountRow(statuses, index, valid ? DBROWSTATUS_S_OK : DBROWSTATUS_E_INVALID);
    }
    return results.Overall();
}

}  // namespace vtl
