#pragma once

#include "objects/columns/column_handle.h"
#include "objects/control_object.h"

namespace vtl {

/// `Columns`, of a control or of one of its splits. All splits have the same columns.
class ColumnsCollection final : public ControlCollection {
public:
    explicit ColumnsCollection(BoundControl& owner, int split = ColumnHandle::AllSplits);

    LONG GetCount() override;
    HRESULT SelectByName(const RcString& name) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;

private:
    InterfacePtr<AutoObject> MakeItem(LONG index) override;

    const int split_;
};

}  // namespace vtl
