#pragma once

#include "objects/control_object.h"

namespace vtl {

/// A property of `Split` that the type library does not declare: whether the user may edit in it.
inline constexpr DISPID SplitEditableId = 1;

/// `Split`: a handle on whichever split has its number, which counts from 1.
class SplitObject final : public ControlObject<DispatchObject> {
public:
    SplitObject(BoundControl& owner, int number);

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT PutProperty(DISPID dispid, Variant value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT CopyProperties(IUnknown* source, bool useDefaults) override;
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    HRESULT SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix) override;
    RcString GetDisplayName() override;
    RcString GetUserTypeName() override { return GetDisplayName(); }

private:
    const int number_;
};

ClassInfo& SplitClassInfo();

/// Fails for a split that has been removed, whose messages would reach the current split.
[[nodiscard]] HRESULT CheckSplitNumber(const GridPort& port, int number);

}  // namespace vtl
