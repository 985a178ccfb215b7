/*
 * Reads one cell as a variant or as ANSI text. Both paths rank the sources alike: an override
 * first, then the provider's text, then the fetched value.
 */
#include "data/cursor/fetched_row.h"

#include "framework/win32/guard.h"

namespace vtl {

HRESULT FetchedCell::GetValue(Variant& out) const {
    out.Clear();
    if (overrideValue) return CopyVariant(out, *overrideValue);
    if (text) {
        out = Variant(*text);
    } else if (value.IsNull() && !unbound) {
        // An unbound cell does not come here, so its NULL goes out as NULL.
        out = Variant(Bstr());
    } else {
        return CopyVariant(out, value);
    }
    return S_OK;
}

HRESULT FetchedCell::GetText(RcString& textHolder, const char*& out) const {
    if (text && !overrideValue) {
        out = text->c_str();
        return S_OK;
    }
    const Variant& shown = overrideValue ? *overrideValue : value;
    if (shown.IsEmpty() || shown.IsNull()) {
        textHolder.Clear();
    } else if (shown.vt == VT_BSTR) {
        textHolder.AssignWide(shown.bstrVal);
    } else {
        // ChangeType works in place, so a copy is converted and the cell keeps its own type.
        Variant converted;
        VTL_RETURN_IF_FAILED(CopyVariant(converted, shown));
        VTL_RETURN_IF_FAILED(converted.ChangeType(VT_BSTR));
        textHolder.AssignWide(converted.bstrVal);
    }
    out = textHolder.Text();
    return S_OK;
}

}  // namespace vtl
