#pragma once

#include <vector>

#include "framework/automation/collection.h"
#include "framework/automation/dual_part.h"
#include "resources/dual_interfaces.h"

namespace vtl {

/// `DataObjectFiles`: the names of a dropped file list. It is a copy, which a script may change.
class DataObjectFilesCollection final : public Collection {
public:
    /// Reads the CF_HDROP of `data`. Without one, error 6280 is recorded on `parent` and returned.
    [[nodiscard]] static HRESULT CreateFromDrop(AutoObject& parent, IDataObject& data, InterfacePtr<AutoObject>& out);

    explicit DataObjectFilesCollection(AutoObject& parent);

    LONG GetCount() override { return static_cast<LONG>(names_.size()); }
    HRESULT GetCurrentItem(Variant& item) override;
    HRESULT Add(const Arguments& arguments, Variant&) override;
    HRESULT RemoveCurrent() override;
    HRESULT Clear() override;

private:
    class DataObjectFilesDual final : public DualPart<DataObjectFiles, DataObjectFilesCollection> {
    public:
        using DualPart::DualPart;

        STDMETHODIMP get_Count(long* out) override;
        STDMETHODIMP get_NewEnum(IUnknown** out) override;
        STDMETHODIMP get_Item(long index, BSTR* out) override;
        STDMETHODIMP Add(BSTR name) override;
        STDMETHODIMP Remove(VARIANT index) override;
        STDMETHODIMP Clear() override { return owner_.Clear(); }

    private:
        HRESULT Call(DISPID method, const Variant& argument) const;
    };

    IUnknown* FindInterface(REFIID iid) override;
    /// Replaces the names with those of a dropped file list; false, leaving them, when the block holds no whole list.
    bool FillFromDrop(HGLOBAL drop);
    HRESULT CheckCurrent();

    std::vector<RcString> names_;
    DataObjectFilesDual dual_{*this};
};

}  // namespace vtl
