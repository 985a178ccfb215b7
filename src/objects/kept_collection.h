#pragma once

#include "framework/automation/collection.h"

namespace vtl {

class BoundControl;

/// A collection that its control keeps, and that therefore cannot count the control. A script may hold it for longer:
/// once it is detached, its members fail with "Control not properly initialized".
class KeptCollection : public Collection {
public:
    void Detach() { control_ = nullptr; }

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    /// 0 once it is detached, which ends an enumeration.
    LONG GetCount() final;

protected:
    KeptCollection(ClassInfo& classInfo, BoundControl& control);

    /// There is one, and it stays, for the length of a member's call.
    BoundControl& Control() const { return *control_; }
    virtual LONG CountItems() const = 0;

private:
    template <class Call>
    HRESULT WhileAttached(Call call);

    BoundControl* control_;
};

}  // namespace vtl
