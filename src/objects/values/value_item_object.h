#pragma once

#include <memory>

#include "grid/api/cell_text.h"
#include "objects/control_object.h"

namespace vtl {

/// `ValueItem`. An attached one names a place in a column's list, and reads and writes the grid at every access; a
/// standalone one holds its own value and display.
class ValueItemObject final : public ControlObject<DispatchObject> {
public:
    /// Attached; the column counts from 1 and the index from 0.
    ValueItemObject(BoundControl& owner, int column, int index);
    /// Standalone.
    explicit ValueItemObject(ClassInfo& classInfo) : ControlObject(classInfo, nullptr) {}

    /// The value and the display as the grid holds them. A failure is not recorded.
    [[nodiscard]] HRESULT FillRecord(ValueItemRecord& record) const;

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    RcString GetDisplayName() override;
    RcString GetUserTypeName() override { return GetDisplayName(); }

private:
    IUnknown* FindInterface(REFIID iid) override;
    HRESULT StoreInGrid(bool display, const Variant& value) const;
    HRESULT StoreInItself(bool display, const Variant& value);

    const int column_ = 0;
    const int index_ = 0;
    Variant value_{""};
    Variant display_{""};  ///< A text or a picture.
};

/// The descriptor of the value items that a column hands out.
ClassInfo& ValueItemClassInfo();
/// Another like it, to be registered.
std::unique_ptr<ClassInfo> MakeValueItemClassInfo();

}  // namespace vtl
