/*
 * Searches a source for the first row that meets a criterion, by reading batches and comparing one
 * column. Find gets its rows from ReadRows and each value from GetValue, and RowCriterion::Matches
 * decides. Comparison depends on the types: texts go by the user's locale, other values as numbers
 * where they convert, and NULLs by rules of their own.
 */
#include "companions/rowset/row_source.h"

#include "framework/win32/guard.h"

namespace vtl {
namespace {

// The rows read at a time in a forward search; a backward one reads single rows.
constexpr size_t ScanBatchRows = 100;
constexpr DBCOMPAREOP CaseOptions = DBCOMPAREOPS_CASESENSITIVE | DBCOMPAREOPS_CASEINSENSITIVE;

bool IsNullValue(const Variant& value) { return value.IsEmpty() || value.IsNull(); }

int CompareTexts(std::wstring_view a, std::wstring_view b, DWORD flags) {
    // CompareStringW answers 1, 2 or 3 for less, equal and greater; taking away CSTR_EQUAL, which
    // is 2, gives -1, 0 or 1.
    return CompareStringW(LOCALE_USER_DEFAULT, flags, a.data(), a.size(), b.data(), b.size()) - CSTR_EQUAL;
}

bool IsPrintableAscii(wchar_t character) { return character >= L' ' && character <= L'~'; }

wchar_t FoldAscii(wchar_t character) {
    return character >= L'a' && character <= L'z' ? character - (L'a' - L'A') : character;
}

/// Two different ASCII characters settle most comparisons of a search, far sooner than the locale can.
bool AreEqualTexts(std::wstring_view a, std::wstring_view b, DWORD flags) {
    for (size_t index = 0; index < std::min(a.size(), b.size()); ++index) {
        // Beyond printable ASCII the locale may treat characters as equal or combine them, so the
        // shortcut stops there.
        if (!IsPrintableAscii(a[index]) || !IsPrintableAscii(b[index])) break;
        // Case is folded whatever the flags, so only a difference beyond case settles the matter.
        // "abc" and "ABC" pass the loop, and CompareTexts decides by the flags.
        if (FoldAscii(a[index]) != FoldAscii(b[index])) return false;
    }
    return CompareTexts(a, b, flags) == 0;
}

bool HasPart(std::wstring_view text, std::wstring_view part, bool anywhere, DWORD flags) {
    // A text of five characters and a part of two are tried at 0 to 3. Adding on the left, not
    // subtracting on the right, keeps a part longer than the text from wrapping the unsigned size.
    for (size_t from = 0; from + part.size() <= text.size() && (anywhere || from == 0); ++from) {
        if (AreEqualTexts(text.substr(from, part.size()), part, flags)) return true;
    }
    return false;
}

/// The text itself, or its conversion, which `converted` then holds.
std::optional<std::wstring_view> TextOf(const Variant& value, Variant& converted) {
    // This view points into `value` itself, so it is valid only as long as that variant is.
    if (value.vt == VT_BSTR) return BstrView(value.bstrVal);
    converted = value;
    if (FAILED(converted.ChangeType(VT_BSTR))) return std::nullopt;
    return BstrView(converted.bstrVal);
}

/// Nothing when the two cannot be compared.
std::optional<int> Order(Variant candidate, Variant wanted, DWORD flags) {
    if (candidate.vt != VT_BSTR) {
        // The candidate decides how both are compared. The number 10 against the text "9" is 10.0
        // against 9.0 and comes out greater; the text "10" against the number 9 is compared as
        // text, where "1" sorts before "9".
        if (FAILED(candidate.ChangeType(VT_R8)) && FAILED(candidate.ChangeType(VT_BSTR))) return std::nullopt;
    }
    if (FAILED(wanted.ChangeType(candidate.vt))) return std::nullopt;
    if (candidate.vt == VT_BSTR) return CompareTexts(BstrView(candidate.bstrVal), BstrView(wanted.bstrVal), flags);
    return (candidate.dblVal > wanted.dblVal) - (candidate.dblVal < wanted.dblVal);
}

bool Satisfies(int order, DBCOMPAREOP compare) {
    switch (compare) {
        case DBCOMPAREOPS_LT: return order < 0;
        case DBCOMPAREOPS_LE: return order <= 0;
        case DBCOMPAREOPS_GE: return order >= 0;
        case DBCOMPAREOPS_GT: return order > 0;
        case DBCOMPAREOPS_NE: return order != 0;
        // Equality, and also any operation not listed above.
        default: return order == 0;
    }
}

}  // namespace

bool RowCriterion::Matches(const Variant& candidate) const {
    const DBCOMPAREOP operation = compare & ~CaseOptions;
    // Ignoring case is the default: only DBCOMPAREOPS_CASESENSITIVE turns it off.
    const DWORD flags = (compare & DBCOMPAREOPS_CASESENSITIVE) ? 0 : NORM_IGNORECASE;
    if (IsNullValue(candidate) || IsNullValue(value)) {
        // Two NULLs satisfy EQ alone, and a NULL with a value satisfies NE alone. LE does not
        // match two NULLs, although they count as equal.
        return operation == (IsNullValue(candidate) == IsNullValue(value) ? DBCOMPAREOPS_EQ : DBCOMPAREOPS_NE);
    }
    if (operation == DBCOMPAREOPS_BEGINSWITH || operation == DBCOMPAREOPS_CONTAINS) {
        Variant converted[2];
        const auto text = TextOf(candidate, converted[0]);
        const auto part = TextOf(value, converted[1]);
        return text && part && HasPart(*text, *part, operation == DBCOMPAREOPS_CONTAINS, flags);
    }
    // Spares two texts the copies that Order makes of its arguments.
    if (operation == DBCOMPAREOPS_EQ && candidate.vt == VT_BSTR && value.vt == VT_BSTR) {
        return AreEqualTexts(BstrView(candidate.bstrVal), BstrView(value.bstrVal), flags);
    }
    // A text such as a date or "True" converts to the candidate's own type, though not to a number.
    Variant wanted = value;
    // "True" becomes VARIANT_TRUE here, and Order then compares -1.0 with -1.0; straight to a
    // number it would not convert. The result can be ignored, since Order answers nothing for
    // values it cannot bring together.
    if (candidate.vt == VT_DATE || candidate.vt == VT_BOOL) static_cast<void>(wanted.ChangeType(candidate.vt));
    const std::optional<int> order = Order(candidate, wanted, flags);
    return order && Satisfies(*order, operation);
}

HRESULT RowSource::GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value) {
    value = Variant::Null();
    // Ordinals count from 1 here, as the bookmark column has no entry in `values`: ordinal 1 reads
    // values[0], and 0 must not be passed. A row with too few values gives NULL.
    return ordinal <= row.values.size() ? CopyVariant(value, row.values[ordinal - 1]) : S_OK;
}

HRESULT RowSource::Find(const RowPlace& from, bool backwards, const RowCriterion& criterion,
                        std::optional<SourceRow>& found) {
    const size_t batchRows = backwards ? 1 : ScanBatchRows;
    for (RowPlace place = from;;) {
        std::vector<SourceRow> rows;
        VTL_RETURN_IF_FAILED(ReadRows(place, batchRows, rows));
        for (SourceRow& row : rows) {
            Variant value;
            // A value that cannot be read passes for no match and does not end the search.
            if (FAILED(GetValue(row, criterion.ordinal, value)) || !criterion.Matches(value)) continue;
            found = std::move(row);
            return S_OK;
        }
        // A source that does not advance would be scanned for ever.
        if (rows.size() < batchRows || (place.offset != 0 && rows.back().bookmark == place.start)) return S_OK;
        // Reached only after a full batch, so there is a last row. The next read starts one row
        // beyond it: after 100 rows ending at bookmark B, at B with offset 1, or -1 when going
        // backwards. If the rows run out, the answer is S_OK with `found` untouched.
        place = {from.chapter, rows.back().bookmark, backwards ? -1 : 1};
    }
}

}  // namespace vtl
