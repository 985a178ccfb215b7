#pragma once

#include "objects/kept_collection.h"

namespace vtl {

/// The bookmarks of a control's selected rows, in the order in which they were selected.
class SelBookmarksCollection final : public KeptCollection {
public:
    explicit SelBookmarksCollection(BoundControl& control);

    HRESULT SelectByIndex(LONG index) override;
    HRESULT GetCurrentItem(Variant& item) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    LONG CountItems() const override;
};

}  // namespace vtl
