#include <algorithm>
#include <optional>

#include "companions/array/variant_table.h"
#include "companions/server/served_class.h"
#include "data/unbound/array_interface.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

std::optional<LONG> ToIndex(const VARIANT& value) {
    if (value.vt == VT_I4) return value.lVal;
    Variant index;
    if (FAILED(VariantChangeType(&index, const_cast<VARIANT*>(&value), 0, VT_I4))) return std::nullopt;
    return index.lVal;
}

template <class... Indexes>
bool AreOmitted(const Indexes&... indexes) {
    return ((indexes.vt == VT_ERROR || indexes.vt == VT_EMPTY) && ...);
}

class ArrayObject : public ComObject<WithBases<TabulonArray, IDispatch>> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (index != 0) return DISP_E_BADINDEX;
        VTL_RETURN_IF_FAILED(LoadTypeInfo());
        return typeInfo_.CopyTo(out);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        VTL_RETURN_IF_FAILED(LoadTypeInfo());
        return typeInfo_->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override {
        VTL_RETURN_IF_FAILED(LoadTypeInfo());
        // The platform reads whatever the counts promise, and takes no call without DISPPARAMS.
        DISPPARAMS none{};
        if (parameters && !dispatch::IsWellFormed(*parameters)) return E_INVALIDARG;
        // A failure would otherwise be reported with the text of some earlier error.
        SetErrorInfo(0, nullptr);
        return typeInfo_->Invoke(static_cast<TabulonArray*>(this), member, flags, parameters ? parameters : &none,
                                 result, exception, badArgument);
    }

    STDMETHODIMP Count(LONG dimension, LONG* count) override { return Measure(dimension, &IndexRange::count, count); }
    STDMETHODIMP LowerBound(LONG dimension, LONG* bound) override {
        return Measure(dimension, &IndexRange::lower, bound);
    }
    STDMETHODIMP UpperBound(LONG dimension, LONG* bound) override {
        return Measure(dimension, &IndexRange::Upper, bound);
    }

    STDMETHODIMP get_Value(LONG row, VARIANT columnIndex, VARIANT a, VARIANT b, VARIANT c, VARIANT d, VARIANT e,
                           VARIANT f, VARIANT g, VARIANT h, VARIANT* value) override {
        if (!value) return E_POINTER;
        VariantInit(value);
        const std::optional<LONG> column = ToIndex(columnIndex);
        if (!column) return DISP_E_TYPEMISMATCH;
        if (!AreOmitted(a, b, c, d, e, f, g, h) || !Holds(row, *column)) return DISP_E_BADINDEX;
        return VariantCopy(value, &table_.At(row, *column));
    }

    STDMETHODIMP put_Value(LONG row, VARIANT columnIndex, VARIANT a, VARIANT b, VARIANT c, VARIANT d, VARIANT e,
                           VARIANT f, VARIANT g, VARIANT h, VARIANT value) override {
        const std::optional<LONG> column = ToIndex(columnIndex);
        if (!column) return DISP_E_TYPEMISMATCH;
        if (!AreOmitted(a, b, c, d, e, f, g, h)) return DISP_E_BADINDEX;
        Variant element;
        VTL_RETURN_IF_FAILED(VariantCopyInd(&element, &value));
        if (autoReDim_) VTL_RETURN_IF_FAILED(GrowTo(row, *column));
        if (!Holds(row, *column)) return DISP_E_BADINDEX;
        table_.At(row, *column) = std::move(element);
        return S_OK;
    }

    STDMETHODIMP Clear() override {
        return Change([&] { table_.Clear(); });
    }

    STDMETHODIMP ReDim(SAFEARRAY** bounds) override {
        if (!bounds) return E_POINTER;
        const std::span<const VARIANT> given = ElementsOf<const VARIANT>(*bounds);
        std::array<LONG, 4> limits{};
        if (given.size() != limits.size()) return DISP_E_BADPARAMCOUNT;
        for (size_t index = 0; index < limits.size(); ++index) {
            const std::optional<LONG> limit = ToIndex(given[index]);
            if (!limit) return DISP_E_TYPEMISMATCH;
            limits[index] = *limit;
        }
        return SetBounds(limits[0], limits[1], limits[2], limits[3]);
    }

    STDMETHODIMP Insert(LONG dimension, LONG index) override {
        const std::optional<IndexRange> range = RangeOf(dimension);
        if (!range) return DISP_E_BADINDEX;
        const std::int64_t newUpper = std::int64_t{range->Upper()} + 1;
        if (index < range->lower || index > newUpper || !IndexRange::IsValid(range->lower, newUpper))
            return DISP_E_BADINDEX;
        return Change([&] { dimension == RowDimension ? table_.InsertRow(index) : table_.InsertColumn(index); });
    }

    STDMETHODIMP Delete(LONG dimension, LONG index) override {
        const std::optional<IndexRange> range = RangeOf(dimension);
        if (!range || !range->Contains(index) || !IndexRange::IsValid(range->lower, std::int64_t{range->Upper()} - 1)) {
            return DISP_E_BADINDEX;
        }
        return Change([&] { dimension == RowDimension ? table_.DeleteRow(index) : table_.DeleteColumn(index); });
    }

    STDMETHODIMP ReDimension(LONG dimension, LONG lower, LONG upper) override {
        const IndexRange rows = table_.Rows();
        const IndexRange columns = table_.Columns();
        if (dimension == RowDimension) return SetBounds(lower, upper, columns.lower, columns.Upper());
        return dimension == ColumnDimension ? SetBounds(rows.lower, rows.Upper(), lower, upper) : DISP_E_BADINDEX;
    }

    STDMETHODIMP put_AutoReDim(VARIANT_BOOL on) override {
        autoReDim_ = on != VARIANT_FALSE;
        return S_OK;
    }

    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved15() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved16() override { return E_NOTIMPL; }

private:
    HRESULT LoadTypeInfo() {
        if (typeInfo_) return S_OK;
        return Guard([&] {
            const auto library = LoadOwnTypeLibrary();
            return library ? library->GetTypeInfoOfGuid(__uuidof(TabulonArray), typeInfo_.Put())
                           : TYPE_E_CANTLOADLIBRARY;
        });
    }

    /// Nothing for an unknown dimension, and while the array has no bounds.
    std::optional<IndexRange> RangeOf(LONG dimension) const {
        if (!hasBounds_ || (dimension != RowDimension && dimension != ColumnDimension)) return std::nullopt;
        return dimension == RowDimension ? table_.Rows() : table_.Columns();
    }

    template <class Measurement>
    HRESULT Measure(LONG dimension, Measurement measurement, LONG* out) const {
        if (!out) return E_POINTER;
        const std::optional<IndexRange> range = RangeOf(dimension);
        if (range) *out = std::invoke(measurement, *range);
        return range ? S_OK : DISP_E_BADINDEX;
    }

    bool Holds(LONG row, LONG column) const { return table_.Rows().Contains(row) && table_.Columns().Contains(column); }

    template <class Action>
    HRESULT Change(Action action) {
        return Guard([&] {
            action();
            return S_OK;
        });
    }

    HRESULT SetBounds(LONG firstRow, LONG lastRow, LONG firstColumn, LONG lastColumn) {
        if (!IndexRange::IsValid(firstRow, lastRow) || !IndexRange::IsValid(firstColumn, lastColumn))
            return DISP_E_BADINDEX;
        return Change([&] {
            table_.Reshape(IndexRange::Between(firstRow, lastRow), IndexRange::Between(firstColumn, lastColumn));
            hasBounds_ = true;
        });
    }

    HRESULT GrowTo(LONG row, LONG column) {
        const IndexRange rows = table_.Rows();
        const IndexRange columns = table_.Columns();
        if (row < rows.lower || column < columns.lower) return DISP_E_BADINDEX;
        return SetBounds(rows.lower, std::max(row, rows.Upper()), columns.lower, std::max(column, columns.Upper()));
    }

    LiveObject live_;
    InterfacePtr<ITypeInfo> typeInfo_;
    VariantTable table_;
    bool hasBounds_ = false;
    bool autoReDim_ = false;
};

}  // namespace

const ServedClass servedClass{
    .clsid = ArrayClassId, .description = "Tabulon Object", .progId = "Tabulon.Array", .create = [] {
        return MakeCom<ArrayObject>().As<IUnknown>();
    }};

}  // namespace vtl
