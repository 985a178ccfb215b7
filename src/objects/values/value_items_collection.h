#pragma once

#include "objects/control_object.h"

namespace vtl {

/// What `DefaultItem` is when there is none.
inline constexpr int NoDefaultItem = -1;

/// `ValueItems`: the value items of one column, and the options that say how they are shown.
class ValueItemsCollection final : public ControlCollection {
public:
    /// The column counts from 1.
    ValueItemsCollection(BoundControl& owner, int column);

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT ValidateProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;

    LONG GetCount() override;
    /// The items have no names, so anything but a whole number is a bad index.
    HRESULT SelectByName(const RcString& name) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;
    HRESULT Clear() override;

private:
    InterfacePtr<AutoObject> MakeItem(LONG index) override;
    void SetFlag(std::uint32_t flag, bool on) const;
    void SetPresentation(LONG presentation) const;

    const int column_;
};

}  // namespace vtl
