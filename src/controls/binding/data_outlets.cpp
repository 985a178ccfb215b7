#include "controls/binding/data_outlets.h"

#include <cstdint>

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "data/oledb/oledb_cursor.h"
#include "data/row_blocks/row_block_provider.h"
#include "data/row_blocks/row_cache.h"
#include "framework/win32/guard.h"
#include "resources/dispids.h"

namespace vtl {

DataOutlets::DataOutlets(BoundControl& control) : control_(control), dataSource_(control) {}

template <class Call>
HRESULT DataOutlets::WithCursor(Call call) const {
    const auto cursor = control_.Binding().Cursor();
    return cursor && cursor->GetDataSource() ? call(*cursor) : E_FAIL;
}

InterfacePtr<IUnknown> DataOutlets::FindOutlet(REFIID iid) {
    const DataBinding& binding = control_.Binding();
    if (IsRowBlockSourceIid(iid)) return CreateRowBlockSource(*this);
    if (IsDataSourceIid(iid) && !binding.IsBoundMode()) return InterfacePtr(&dataSource_);
    if (!IsRowsetInterfaceIid(iid)) return nullptr;

    InterfacePtr<IUnknown> rowset;
    static_cast<void>(WithCursor([&](DataCursor& cursor) {
        rowset = OwnRowset(cursor);
        return S_OK;
    }));
    return rowset;
}

std::string DataOutlets::OwnRowsetKey(const DataCursor& cursor) const {
    // Pointers and texts, which no name can run into: a field name holds no line break.
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&cursor));
    for (int column = 1; column <= control_.Columns().GetColumnCount(); ++column) {
        key += '\n';
        key += control_.Columns().GetColumnDataField(column).View();
        key += '\n';
        key += control_.Columns().GetColumnCaption(column).View();
    }
    return key;
}

InterfacePtr<IUnknown> DataOutlets::OwnRowset(DataCursor& cursor) {
    std::string key = OwnRowsetKey(cursor);
    if (ownRowset_ && key == ownRowsetKey_) return ownRowset_;
    InterfacePtr<IUnknown> rowset;
    if (FAILED(CreateOwnRowset(control_.Binding().Host(), cursor, rowset))) return nullptr;
    // Making the rowset names the columns that had no name, which are then what it was made from.
    ownRowsetKey_ = OwnRowsetKey(cursor);
    ownRowset_ = rowset;
    return rowset;
}

void DataOutlets::ForgetOwnRowset() {
    // Its release may reach the control's consumers, which may ask for a new one.
    const auto former = std::move(ownRowset_);
    ownRowsetKey_.clear();
}

void DataOutlets::AttachToSource() {
    ForgetOwnRowset();
    const DataBinding& binding = control_.Binding();
    const auto cursor = binding.Cursor();
    dataSource_.AttachToSource(cursor && !binding.IsBoundMode() ? cursor->GetDataSource() : nullptr);
}

ULONG DataOutlets::AddRef() { return control_.AddRef(); }

ULONG DataOutlets::Release() { return control_.Release(); }

RcString DataOutlets::DisplayName() const { return control_.GetDisplayName(); }

RcString DataOutlets::Caption() const { return control_.Columns().GetGridText(); }

InterfacePtr<IDispatch> DataOutlets::Dispatch() const { return InterfacePtr(control_.GetDispatchPart()); }

InterfacePtr<IDispatch> DataOutlets::Extender() const {
    const auto site = control_.Site().ControlSite();
    InterfacePtr<IDispatch> extender;
    return site && SUCCEEDED(site->GetExtendedControl(extender.Put())) ? extender : nullptr;
}

int DataOutlets::ColumnCount() const { return control_.Columns().GetColumnCount(); }

HRESULT DataOutlets::GetFieldDescription(int column, FieldDescription& out) {
    // A control that is not bound yet has its cursor all the same, and columns without fields.
    if (column < 0 || column >= ColumnCount() || !control_.FindCursor(dispid::control::RowSource)) return E_FAIL;
    out = {.caption = control_.Columns().GetColumnCaption(column + 1)};
    if (const ColumnInfo* field = control_.Binding().FieldOfColumn(column + 1)) {
        out.type = field->type;
        out.size = field->maxLength;
    }
    return S_OK;
}

HRESULT DataOutlets::SeekCache(Blob& position, int offset) {
    RowCache cache{.position = position};
    VTL_RETURN_IF_FAILED(WithCursor([&](DataCursor& cursor) { return cursor.FetchCacheRows(cache, offset); }));
    position = cache.position;
    return S_OK;
}

HRESULT DataOutlets::OpenCache(RowCache& cache) {
    return WithCursor([&](DataCursor& cursor) { return cursor.BindCacheColumns(cache); });
}

HRESULT DataOutlets::ReadCacheBookmark(RowCache& cache, int row, Variant& out) {
    return WithCursor([&](DataCursor& cursor) { return cursor.GetCacheBookmark(cache, row, out); });
}

HRESULT DataOutlets::ReadCacheValue(RowCache& cache, int row, int column, Variant& out) {
    return WithCursor([&](DataCursor& cursor) { return cursor.GetCacheCellValue(cache, row, column, out); });
}

}  // namespace vtl
