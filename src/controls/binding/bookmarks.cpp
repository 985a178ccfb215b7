// Bookmarks between the application's form and the cursor's.

#include "controls/binding/data_binding.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/cells/row_edits.h"
#include "controls/window/bound_control.h"
#include "controls/window/display_rows.h"
#include "data/oledb/oledb_cursor.h"
#include "data/unbound/companion_interfaces.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// Null in the bound mode.
InterfacePtr<CompanionBookmarks> TranslatorOf(const DataBinding& binding) {
    const auto cursor = binding.Cursor();
    return Query<CompanionBookmarks>(cursor && !binding.IsBoundMode() ? cursor->GetDataSource() : nullptr);
}

bool IsNumberType(VARTYPE type) {
    const VARTYPE held = NormalizeVarType(type);
    return held != VT_EMPTY && held != VT_BSTR && held != ByteArrayType;
}

}  // namespace

bool DataBinding::IsValidBookmark(Variant& bookmark) {
    if ((bookmark.vt & VT_BYREF) && FAILED(VariantCopyInd(&bookmark, &bookmark))) return false;
    if (bookmark.IsNull() && !IsBoundMode()) return true;
    const auto cursor = Cursor();
    if (!cursor || NormalizeVarType(bookmark.vt) == VT_EMPTY) return false;

    const VARTYPE type = cursor->GetBookmarkType();
    // A text holds a bookmark's very bytes, unless the application has asked for numbers as texts.
    const bool isDigits = bookmarkType == VT_BSTR && IsNumberType(type);
    const bool isRaw = (bookmark.vt & VT_ARRAY) || (bookmark.vt == VT_BSTR && !isDigits);
    if (!isRaw && type != VT_EMPTY && FAILED(bookmark.ChangeType(type))) return false;
    if (const auto translator = TranslatorOf(*this)) translator->FromApplication(&bookmark, &bookmark);
    return true;
}

std::optional<Blob> DataBinding::VariantToBookmark(Variant bookmark) {
    if (!IsValidBookmark(bookmark)) return std::nullopt;
    return Blob(bookmark, dataMode_);
}

Variant DataBinding::BookmarkToVariant(const Blob& bookmark) {
    if (bookmark.Length() <= STD_BOOKMARKLENGTH) return Variant::Null();
    const auto cursor = Cursor();
    const bool asBytes = bookmarkType & VT_ARRAY;
    Variant value;
    bookmark.ToVariant(&value, asBytes ? ByteArrayType : cursor ? cursor->GetBookmarkType() : VARTYPE{VT_EMPTY});
    if (const auto translator = TranslatorOf(*this)) translator->ToApplication(&value, &value);

    const VARTYPE wanted = bookmarkType == VT_EMPTY && cursor ? cursor->GetRecordsetBookmarkType() : bookmarkType;
    Variant converted = value;
    return !asBytes && wanted != VT_EMPTY && SUCCEEDED(converted.ChangeType(wanted)) ? converted : value;
}

HRESULT DataBinding::CheckBookmarkRow(const Blob& bookmark, int offset) {
    const auto cursor = Cursor();
    if (!cursor) return E_UNEXPECTED;
    Blob row = bookmark;
    if (row.IsCurrentBookmark() && FAILED(cursor->GetPosition(row, 0))) row = bookmark;
    if (row.IsFirstBookmark() || row.IsLastBookmark()) return DB_S_ENDOFROWSET;
    const DisplayRows& rows = control_.Rows();
    if (const int shown = rows.FindDisplayRow(row, offset); shown != NoRow && !rows.IsAddNewRow(shown)) return S_OK;
    return cursor->CheckRow(row, offset);
}

HRESULT DataBinding::MoveCursorTo(Blob bookmark, std::optional<int> offset) {
    const auto cursor = Cursor();
    if (!cursor) return control_.SetError(error::InvalidBookmark);

    RowEdits& edits = control_.Edits();
    Blob current;
    if (dataMode_ == vnlUnbound && edits.editedRow != 0 && SUCCEEDED(cursor->GetPosition(current, 0)) &&
        current == bookmark) {
        return FAILED(edits.WritePendingValues(*cursor, false)) ? control_.DataErrors().RaiseFieldError() : S_OK;
    }

    if (!IsBoundMode() && bookmark.IsEmpty() && !offset) {
        bookmark = BookmarkFirst;
        offset = 1;
    }
    const HRESULT moved = cursor->SetPosition(bookmark, offset.value_or(0));
    if (SUCCEEDED(moved)) return S_OK;
    return control_.SetError(moved == E_FAIL || moved == DB_E_BADBOOKMARK ? error::InvalidBookmark : moved);
}

}  // namespace vtl
