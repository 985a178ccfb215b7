#pragma once

#include "objects/control_object.h"

namespace vtl {

/// `Styles`: the named styles of a control.
class StylesCollection final : public ControlCollection {
public:
    explicit StylesCollection(BoundControl& owner);

    LONG GetCount() override;
    HRESULT SelectByName(const RcString& name) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    InterfacePtr<AutoObject> MakeItem(LONG index) override;
    /// 0 when there is no such style.
    int StyleIdAt(LONG index) const;
};

}  // namespace vtl
