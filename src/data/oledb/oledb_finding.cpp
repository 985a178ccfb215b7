/*
 * Searches a column for text and collects the bookmarks between two rows. FindText and FindRow
 * turn their arguments into a Search, and Find hands it to the provider's IRowsetFind, falling
 * back to reading the rows in batches when the provider cannot compare and a local comparison
 * exists. The start bookmark is both input and output: it receives the bookmark of the row that
 * was found. The scan and the range collection both advance with StepOver, which keeps a bookmark
 * and an offset that together name the next row to fetch.
 */
#include "data/oledb/oledb_cursor.h"
#include "data/oledb/row_layout.h"
#include "framework/util/blob_set.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr int ScanBatchRows = 100;
constexpr int RangeBatchRows = 10;

DBCOMPAREOP ProviderComparison(UnboundFindConstants mode) {
    switch (mode) {
        case vnlSeekLT: return DBCOMPAREOPS_LT;
        case vnlSeekLE: return DBCOMPAREOPS_LE;
        case vnlSeekEQ: return DBCOMPAREOPS_EQ;
        case vnlSeekGE: return DBCOMPAREOPS_GE;
        case vnlSeekGT: return DBCOMPAREOPS_GT;
        case vnlSeekIncludeEQ: return DBCOMPAREOPS_CONTAINS;
        // vnlSeekPartialEQ ends up here, as does any value not listed above.
        default: return DBCOMPAREOPS_BEGINSWITH;
    }
}

bool Equals(std::string_view a, std::string_view b) {
    // The lengths are passed because a view need not end in a null. A failed comparison returns 0,
    // which counts as not equal.
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, a.data(), a.size(), b.data(), b.size()) == CSTR_EQUAL;
}

bool BeginsWith(std::string_view text, std::string_view wanted) {
    // A text shorter than the wanted one is compared whole and so differs: "ab" does not begin
    // with "abc".
    return Equals(text.substr(0, wanted.size()), wanted);
}

bool Contains(std::string_view text, std::string_view wanted) {
    // Adding instead of subtracting avoids unsigned wraparound: with a text of 3 and a wanted
    // length of 5, 0 + 5 <= 3 ends the loop at once, whereas 3 - 5 would be huge.
    for (size_t from = 0; from + wanted.size() <= text.size(); ++from) {
        if (BeginsWith(text.substr(from), wanted)) return true;
    }
    return false;
}

}  // namespace

struct OleDbCursor::Search {
    RcString text;
    DBCOMPAREOP compare;
    /// The same comparison for a scan, when the provider cannot make it; null when there is none.
    bool (*matches)(std::string_view text, std::string_view wanted);
    bool skipCurrent;
};

HRESULT OleDbCursor::FindText(Blob& start, const RcString& column, const RcString& text, bool exact, bool skipCurrent) {
    if (exact) return Find(start, column, {text, DBCOMPAREOPS_EQ, Equals, skipCurrent});
    return FindRow(start, column, text, vnlSeekPartialEQ, skipCurrent);
}

HRESULT OleDbCursor::FindRow(Blob& start, const RcString& column, const RcString& value, UnboundFindConstants compare,
                             bool skipCurrent) {
    // The other comparisons get no local counterpart, so for them a refusal by the provider is
    // final.
    const auto matches = compare == vnlSeekPartialEQ ? BeginsWith : compare == vnlSeekIncludeEQ ? Contains : nullptr;
    return Find(start, column, {value, ProviderComparison(compare), matches, skipCurrent});
}

HRESULT OleDbCursor::Find(Blob& start, const RcString& column, const Search& search) {
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(CheckOpen());
    const ColumnInfo* field = FindColumnByName(column);
    // Of the short standard bookmarks only the first-row one is accepted; an empty one fails as
    // well.
    if (!field || (start.Length() <= STD_BOOKMARKLENGTH && !start.IsFirstBookmark())) return E_FAIL;

    const DBORDINAL ordinal = field->ordinal;
    RowBatch found = FindByProvider(start, ordinal, search);
    // Without IRowsetFind, or without the comparison, the rows are read one by one.
    const bool providerCannot = found.result == DB_E_BADCOMPAREOP || found.result == E_NOINTERFACE;
    if (providerCannot && search.matches) found = FindByScan(start, ordinal, search);
    VTL_RETURN_IF_FAILED(found.result);
    // Running out of rows is a normal end when continuing from an earlier match, but a failure for
    // a fresh search.
    if (found.rows.empty()) return search.skipCurrent ? DB_S_ENDOFROWSET : E_FAIL;
    return GetRowBookmark(found.rows.front().Get(), start);
}

RowBatch OleDbCursor::FindByProvider(const Blob& start, DBORDINAL ordinal, const Search& search) {
    InterfacePtr<IRowsetFind> finder;
    RowAccessor accessor;
    HRESULT result = QueryRowset(finder);
    if (SUCCEEDED(result)) result = accessor.Create(*finder, RowLayout::BareValue(ordinal, DBTYPE_BSTR));
    // A missing interface is reported through this result, which is how Find learns that it has to
    // scan.
    if (FAILED(result)) return {result};

    const auto rowset = member_.rowset;
    Bstr text(search.text.View());
    return TakeRows(rowset.Get(), 1, [&](DBCOUNTITEM* obtained, HROW** handles) {
        // The accessor binds a BSTR, so the provider expects the address of the string pointer and
        // not the characters.
        return finder->FindNextRow(Chapter(), accessor.Handle(), text.InOut(), search.compare, start.Length(),
                                   start.Data(), search.skipCurrent ? 1 : 0, 1, obtained, handles);
    });
}

RowBatch OleDbCursor::FindByScan(const Blob& start, DBORDINAL ordinal, const Search& search) {
    const auto rowset = member_.rowset;
    if (!rowset) return {E_FAIL};
    RowLayout layout;
    const size_t slot = layout.AddValue(ordinal, DBTYPE_BSTR);
    RowAccessor accessor;
    if (const HRESULT created = accessor.Create(*rowset, std::move(layout)); FAILED(created)) return {created};

    RowImage image(accessor);
    // Each batch goes on from the last row of the one before that has a bookmark, since many providers walk to an
    // offset row by row; the holes after that row are counted.
    Blob from = start;
    for (DBROWOFFSET offset = search.skipCurrent ? 1 : 0;;) {
        RowBatch batch = GetRowsAt(from, offset, ScanBatchRows);
        // An empty batch has to end the loop, because from and offset would not change; its result
        // tells Find why.
        if (batch.rows.empty()) return batch;
        for (const HeldRow& row : batch.rows) {
            if (SUCCEEDED(image.Read(*rowset, row.Get()))) {
                const RcString text = RcString::FromWide(image.TakeValue(slot).bstrVal);
                if (search.matches(text, search.text)) return {S_OK, {row}};
            }
            // Unreadable rows are stepped over too, or the next batch would start at the wrong
            // place.
            StepOver(row.Get(), from, offset);
        }
        // Tested only after the rows, since the last batch can still hold a match.
        if (batch.result == DB_S_ENDOFROWSET) return {DB_S_ENDOFROWSET};
    }
}

// Afterwards from and offset name the row after this one. If row 98 has a bookmark but rows 99 and
// 100 have none, from stays at row 98 and offset grows from 1 to 3, which is row 101.
void OleDbCursor::StepOver(HROW row, Blob& from, DBROWOFFSET& offset) {
    if (Blob bookmark; SUCCEEDED(GetRowBookmark(row, bookmark))) {
        from = std::move(bookmark);
        offset = 1;
    } else {
        ++offset;
    }
}

// Both ends are included. If the end bookmark is never met, the collection runs to the end of the
// rowset and still succeeds; after a failure, the bookmarks gathered so far remain in out.
HRESULT OleDbCursor::CollectBookmarkRange(const Blob& start, const Blob& end, BlobSet& out) {
    const auto alive = KeepAlive();
    VTL_RETURN_IF_FAILED(CheckOpen());
    Blob from = start;
    // A batch may be cut short by the provider's limit, and a row may have no bookmark: only the provider's word
    // ends the rowset.
    for (DBROWOFFSET offset = 0;;) {
        const RowBatch batch = GetRowsAt(from, offset, RangeBatchRows);
        if (FAILED(batch.result)) return batch.result;
        for (const HeldRow& row : batch.rows) {
            // StepOver overwrites both values, and the check for a standstill needs the old ones.
            // At distance 0 the start row itself is expected, so an unchanged bookmark is no
            // standstill there.
            const Blob before = from;
            const DBROWOFFSET distance = offset;
            StepOver(row.Get(), from, offset);
            if (offset != 1) continue;
            // A provider that gives the row it started from again would never get on.
            if (distance > 0 && from == before) return S_OK;
            out.AddUnique(from);
            if (from == end) return S_OK;
        }
        if (batch.rows.empty() || batch.result == DB_S_ENDOFROWSET) return S_OK;
    }
}

}  // namespace vtl
