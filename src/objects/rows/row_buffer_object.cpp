/*
 * Implements the object through which an application fills or reads a block of rows for unbound
 * events. Calls by dispatch id and calls through the dual interface end in the same private
 * operations, which check row and column before they touch the `RowBufferData`. `AccessPart` goes
 * round those checks and hands the data itself to code that asks for `RowBufferAccess`. Only
 * column names come from outside the buffer: they are read from the host at each call, and so
 * depend on the host still being there.
 */
#include "objects/rows/row_buffer_object.h"

#include "controls/server/control_class_info.h"
#include "data/binding/cursor_host.h"
#include "data/unbound/row_buffer_data.h"
#include "framework/automation/dual_part.h"
#include "framework/win32/guard.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace member = dispid::row_buffer;

// Through IDispatch both counts answer as Longs, and the members that take a row and a column are called as methods.
constexpr PropTableEntry RowBufferProperties[] = {
    Property(member::RowCount).Type(VT_I4), Property(member::ColumnCount).Type(VT_I4),
    Property(member::Bookmark).Method(),    Property(member::ColumnIndex).Method(),
    Property(member::Value).Method(),
};

// Built on the first call and shared by every row buffer after that.
ClassInfo& RowBufferClassInfo() {
    static ClassInfo classInfo({
        .library = ServerTypeLibrary(),
        .userTypeName = "Quentara Vantle RowBuffer",
        .shortTypeName = "Vantle List RowBuffer",
        .className = "VantleListRowBuffer",
        .defaultInterface = iid::RowBuffer,
        .properties = RowBufferProperties,
    });
    return classInfo;
}

/// Late-bound calls and those through the dual interface meet in the checked operations of this class.
class RowBufferObject final : public DispatchObject {
public:
    RowBufferObject(AutoObject& control, CursorHost& host, RowBufferData data)
        : DispatchObject(RowBufferClassInfo(), &control), host_(host), data_(std::move(data)) {}

    // A dispid other than the two counts leaves `value` as it came and still answers `S_OK`. The
    // column count is narrowed to the `short` that the dual interface hands out.
    HRESULT GetProperty(DISPID dispid, Variant& value) override {
        if (dispid == member::RowCount) value = data_.RowCount();
        if (dispid == member::ColumnCount) value = static_cast<short>(data_.ColumnCount());
        return S_OK;
    }

    HRESULT StoreProperty(DISPID dispid, const Variant& value) override {
        return dispid == member::RowCount ? SetRowCount(LongOf(value)) : S_OK;
    }

    // The row comes before the column in the arguments. `ColumnName` is the exception: its only
    // argument is a column.
    HRESULT GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) override {
        switch (dispid) {
            case member::Bookmark: return GetBookmark(arguments.Long(0), value);
            case member::ColumnName: return GetColumnName(arguments.Long(0), value);
            case member::Value: return GetValue(arguments.Long(0), arguments.Long(1), value);
            case member::ColumnIndex: return GetColumnIndex(arguments.Long(0), arguments.Long(1), value);
            default: return S_OK;
        }
    }

    // The three members that the property table marks as methods arrive here, and are read as
    // indexed properties so that they get the same checks. `ColumnName` is not marked, so it is
    // not among them.
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override {
        switch (dispid) {
            case member::Bookmark:
            case member::Value:
            case member::ColumnIndex: return GetIndexedProperty(dispid, arguments, result);
            default: return DispatchObject::InvokeMethod(dispid, arguments, result);
        }
    }

    // Only bookmarks and values can be written; a store to another member changes nothing and
    // answers `S_OK`.
    HRESULT StoreIndexedProperty(DISPID dispid, const Arguments& arguments, const Variant& value) override {
        if (dispid == member::Bookmark) return PutBookmark(arguments.Long(0), value);
        return dispid == member::Value ? PutValue(arguments.Long(0), arguments.Long(1), value) : S_OK;
    }

private:
    // Each getter fills a `Variant` through the owner, and `Answer` passes it on in the type of
    // the out parameter. The setters run inside `Guard`, since an exception must not leave a COM
    // method.
    class RowBufferDual final : public DualPart<RowBuffer, RowBufferObject> {
    public:
        using DualPart::DualPart;

        STDMETHODIMP get_RowCount(long* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetProperty(member::RowCount, value); });
        }
        STDMETHODIMP put_RowCount(long count) override {
            return Guard([&] { return owner_.SetRowCount(count); });
        }
        STDMETHODIMP get_ColumnCount(short* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetProperty(member::ColumnCount, value); });
        }
        STDMETHODIMP get_Bookmark(long row, VARIANT* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetBookmark(row, value); });
        }
        STDMETHODIMP put_Bookmark(long row, VARIANT bookmark) override {
            return Guard([&] { return owner_.PutBookmark(row, bookmark); });
        }
        STDMETHODIMP get_ColumnName(short column, BSTR* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetColumnName(column, value); });
        }
        STDMETHODIMP get_Value(long row, short column, VARIANT* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetValue(row, column, value); });
        }
        STDMETHODIMP put_Value(long row, short column, VARIANT value) override {
            return Guard([&] { return owner_.PutValue(row, column, value); });
        }
        STDMETHODIMP get_ColumnIndex(long row, short column, short* out) override {
            return Answer(out, [&](Variant& value) { return owner_.GetColumnIndex(row, column, value); });
        }
    };

    class AccessPart final : public InterfacePart<RowBufferAccess, RowBufferObject> {
    public:
        using InterfacePart::InterfacePart;
        // The reference points into the object, so the caller must hold the object for as long as
        // it uses the data.
        RowBufferData& Data() override { return owner_.data_; }
    };

    IUnknown* FindInterface(REFIID iid) override {
        // Both ids lead to the dual part, so a client that asks for `IDispatch` gets the same
        // pointer as one that asks for `RowBuffer`.
        if (iid == IID_IDispatch || iid == iid::RowBuffer) return &dual_;
        if (iid == __uuidof(RowBufferAccess)) return &access_;
        // Connection points are refused here before the base class is asked, so the object offers
        // no events of its own.
        return iid == IID_IConnectionPointContainer ? nullptr : DispatchObject::FindInterface(iid);
    }

    HRESULT CheckRow(int row) { return data_.HasRow(row) ? S_OK : SetError(error::InvalidRowNumber); }
    HRESULT CheckColumn(int column) { return data_.HasColumn(column) ? S_OK : SetError(error::InvalidColumnIndex); }
    // The row is checked first: when both are out of range, the error is `InvalidRowNumber`.
    HRESULT CheckCell(int row, int column) {
        VTL_RETURN_IF_FAILED(CheckRow(row));
        return CheckColumn(column);
    }

    // The data decides which counts are acceptable; a refusal is reported as a bad row number.
    HRESULT SetRowCount(int count) { return data_.SetRowCount(count) ? S_OK : SetError(error::InvalidRowNumber); }

    HRESULT GetBookmark(int row, Variant& value) {
        VTL_RETURN_IF_FAILED(CheckRow(row));
        // The caller gets a copy, so changing or clearing it leaves the buffer as it was. The row
        // has to be checked before the reference is taken.
        return CopyVariant(value, data_.GetBookmarkRef(row));
    }

    HRESULT GetValue(int row, int column, Variant& value) {
        VTL_RETURN_IF_FAILED(CheckCell(row, column));
        return CopyVariant(value, data_.GetValueRef(row, column));
    }

    // The answer depends on the column alone. The row is still checked, so a bad one fails as it
    // does for `Value`.
    HRESULT GetColumnIndex(int row, int column, Variant& value) {
        VTL_RETURN_IF_FAILED(CheckCell(row, column));
        value = data_.GetColumnIndex(column);
        return S_OK;
    }

    HRESULT GetColumnName(int column, Variant& value) {
        VTL_RETURN_IF_FAILED(CheckColumn(column));
        // The lock is taken for this call only, and fails once the host is gone; the counts,
        // bookmarks and values can still be read then.
        const auto host = host_.Lock();
        if (!host) return SetError(error::NotInitialized);
        // A handler may have removed the column since the buffer was made.
        const int gridColumn = data_.GetColumnIndex(column) + 1;
        value = (gridColumn <= host->ColumnCount() ? host->ColumnDataField(gridColumn) : EmptyString).View();
        return S_OK;
    }

    HRESULT PutBookmark(int row, const VARIANT& bookmark) {
        VTL_RETURN_IF_FAILED(CheckRow(row));
        // The result goes through `SetError` even when the store succeeded, so success has to pass
        // through it unchanged.
        return SetError(data_.PutBookmark(row, bookmark));
    }

    HRESULT PutValue(int row, int column, const VARIANT& value) {
        VTL_RETURN_IF_FAILED(CheckCell(row, column));
        const HRESULT stored = data_.PutValue(row, column, value);
        // Only an invalid setting names the member at fault; other results are passed on without a
        // name.
        return SetError(stored, stored == error::InvalidSetting ? "RowBuffer.Value" : nullptr);
    }

    // A link and not a plain reference, because the object may outlive the control.
    HostLink host_;
    RowBufferData data_;
    // Both parts refer back to this object. As members they live exactly as long as it does, and
    // being declared after the data they are destroyed before it.
    RowBufferDual dual_{*this};
    AccessPart access_{*this};
};

}  // namespace

InterfacePtr<RowBuffer> MakeRowBuffer(AutoObject& control, CursorHost& host, int rows, std::vector<short> columns) {
    // `As` asks for the dual part, and the reference it returns keeps the object alive once the
    // temporary pointer is gone.
    return MakeCom<RowBufferObject>(control, host, RowBufferData(rows, std::move(columns))).As<RowBuffer>();
}

}  // namespace vtl
