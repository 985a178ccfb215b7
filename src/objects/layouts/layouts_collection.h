#pragma once

#include "objects/kept_collection.h"

namespace vtl {

/// The names of the layouts in a control's layout file. Adding and removing change that file.
class LayoutsCollection final : public KeptCollection {
public:
    explicit LayoutsCollection(BoundControl& control);

    HRESULT SelectByName(const RcString& name) override;
    HRESULT GetCurrentItem(Variant& item) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    LONG CountItems() const override;
    HRESULT GetCurrentName(RcString& name);
    HRESULT CheckFileMayChange();
};

}  // namespace vtl
