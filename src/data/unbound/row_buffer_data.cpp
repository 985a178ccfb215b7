#include "data/unbound/row_buffer_data.h"

#include <algorithm>

#include "framework/automation/dispatch_calls.h"
#include "framework/util/blob.h"
#include "framework/win32/guard.h"
#include "resources/errors.h"

namespace vtl {
namespace {

/// Copies a value, following a reference and an object's default member. Nothing is `refusal`.
HRESULT ReadPlainValue(const VARIANT& source, HRESULT refusal, Variant& value) {
    if (FAILED(VariantCopyInd(&value, const_cast<VARIANT*>(&source)))) return refusal;
    if (value.vt != VT_DISPATCH) return S_OK;
    const Variant object = std::move(value);
    return object.pdispVal ? dispatch::GetValue(object.pdispVal, value) : refusal;
}

bool IsCellType(VARTYPE type) { return type <= VT_BSTR || type == VT_BOOL || type == VT_DECIMAL || type == VT_UI1; }

bool IsBookmarkType(VARTYPE type) { return (type >= VT_I2 && type <= VT_BSTR) || type == ByteArrayType; }

}  // namespace

RowBufferData::RowBufferData(int capacity, std::vector<short> columns)
    : columns_(std::move(columns)), rows_(capacity), rowCount_(capacity) {
    // A cell that no handler fills holds nothing, which is Null.
    for (Row& row : rows_) row.values.assign(columns_.size(), Variant::Null());
}

bool RowBufferData::SetRowCount(int count) {
    if (count < 0 || count > Capacity()) return false;
    rowCount_ = count;
    return true;
}

HRESULT RowBufferData::PutValue(int row, int column, const VARIANT& value) {
    Variant plain;
    VTL_RETURN_IF_FAILED(ReadPlainValue(value, error::InvalidSetting, plain));
    if (!IsCellType(plain.vt)) return error::InvalidSetting;
    rows_[row].values[column] = std::move(plain);
    return S_OK;
}

HRESULT RowBufferData::PutBookmark(int row, const VARIANT& bookmark) {
    Variant plain;
    VTL_RETURN_IF_FAILED(ReadPlainValue(bookmark, error::InvalidBookmark, plain));
    if (!IsBookmarkType(plain.vt)) return error::InvalidBookmark;
    rows_[row].bookmark = std::move(plain);
    return S_OK;
}

void RowBufferData::CutAtUnfilledRow() {
    int filled = 0;
    while (filled < rowCount_ && !rows_[filled].bookmark.IsNull()) ++filled;
    rowCount_ = filled;
}

void RowBufferData::ReverseRows() { std::reverse(rows_.begin(), rows_.begin() + rowCount_); }

}  // namespace vtl
