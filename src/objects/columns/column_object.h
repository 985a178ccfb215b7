#pragma once

#include "objects/columns/column_handle.h"
#include "objects/control_object.h"

namespace vtl {

/// A property of `Column` that the type library does not declare: whether its cells are locked against editing.
inline constexpr DISPID ColumnLockedId = 16;

/// `Column`: a handle on whichever column has its number. It does not follow a column when others are inserted or
/// removed, and using one beyond the last makes the grid add columns up to it.
class ColumnObject final : public ControlObject<DispatchObject> {
public:
    ColumnObject(BoundControl& owner, int column, int split = ColumnHandle::AllSplits);

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper) override;
    HRESULT CopyProperties(IUnknown* source, bool useDefaults) override;
    bool KeepsOnCopy(DISPID dispid) const override;
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    RcString GetDisplayName() override;
    RcString GetUserTypeName() override;

private:
    bool GroupIsFixed() const;
    HRESULT StoreGroup(bool grouped) const;

    const ColumnHandle column_;
};

ClassInfo& ColumnClassInfo();

/// A new object for a column that exists, counted from 1. A failure is recorded as the control's error.
[[nodiscard]] HRESULT GetColumnObject(BoundControl& control, int column, InterfacePtr<ColumnObject>& object,
                                      int split = ColumnHandle::AllSplits);

}  // namespace vtl
