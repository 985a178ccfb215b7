#pragma once

#include "framework/automation/dual_part.h"
#include "objects/drag_drop/format_data_object.h"
#include "resources/dual_interfaces.h"

namespace vtl {

/// The `DataObject` that the drag events hand to the application. A handler may keep it for longer than the control.
class DataObjectObject final : public DispatchObject {
public:
    /// For the source of a drag: writable, and empty.
    explicit DataObjectObject(AutoObject& control);
    /// For a target: a read-only view of what OLE has delivered.
    DataObjectObject(AutoObject& control, IDataObject& data);

    IDispatch* Dispatch() { return &dual_; }
    IDataObject& Wrapped() const { return *wrapped_; }
    /// For a target, to which OLE may deliver another object at the drop.
    void SetDataObject(IDataObject& data) { wrapped_.Assign(&data); }

    /// Stores a value as text. `format` counts only when it is an integer.
    [[nodiscard]] HRESULT SetData(const VARIANT& value, const VARIANT& format);

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;

private:
    class DataObjectDual final : public DualPart<DataObject, DataObjectObject> {
    public:
        using DualPart::DualPart;

        STDMETHODIMP Clear() override { return owner_.Clear(); }
        STDMETHODIMP get_Files(DataObjectFiles** out) override;
        STDMETHODIMP GetData(short format, VARIANT* out) override;
        STDMETHODIMP GetFormat(short format, VARIANT_BOOL* out) override;
        STDMETHODIMP SetData(VARIANT value, VARIANT format) override;
    };

    IUnknown* FindInterface(REFIID iid) override;
    HRESULT Clear();
    HRESULT GetFiles(Variant& files);
    HRESULT GetData(short format, Variant& text) const;
    HRESULT GetFormat(short format, Variant& offered) const;

    /// The wrapped object again when it is the control's own, which alone may be changed; otherwise null.
    const InterfacePtr<FormatDataObject> writable_;
    InterfacePtr<IDataObject> wrapped_;
    /// Made when it is first read, and then kept.
    InterfacePtr<AutoObject> files_;
    DataObjectDual dual_{*this};
};

/// The CF_TEXT of any data object, as a BSTR.
[[nodiscard]] HRESULT ReadTransferredText(IDataObject& data, Variant& text);

}  // namespace vtl
