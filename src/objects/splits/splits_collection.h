#pragma once

#include "objects/control_object.h"

namespace vtl {

/// `Splits`: the splits of a control, from left to right.
class SplitsCollection final : public ControlCollection {
public:
    explicit SplitsCollection(BoundControl& owner);

    LONG GetCount() override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    InterfacePtr<AutoObject> MakeItem(LONG index) override;
};

}  // namespace vtl
