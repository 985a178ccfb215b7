#pragma once

#include "objects/control_object.h"

namespace vtl {

/// `GroupColumns`: the columns in the group-by area, in the order of the grouping.
class GroupColumnsCollection final : public ControlCollection {
public:
    explicit GroupColumnsCollection(BoundControl& owner);

    LONG GetCount() override;
    HRESULT SelectByName(const RcString& name) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    InterfacePtr<AutoObject> MakeItem(LONG index) override;
    /// The grid's number of the column at that place in the grouping.
    int ColumnAt(LONG index) const;
    HRESULT ReadColumnArgument(Variant argument, int& column);
};

}  // namespace vtl
