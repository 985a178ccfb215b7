#pragma once

#include <vector>

#include "framework/automation/auto_object.h"

namespace vtl {

class BoundControl;
class PropSet;

/// Whole columns on their way through the clipboard, between controls and between forms: the settings of each,
/// as a property set, in column order. The clipboard holds their number as 4 bytes, then the sets one after the
/// other.
class ColumnClipboard final : public AutoObject {
public:
    ColumnClipboard();
    ~ColumnClipboard() override;

    /// Takes the settings of the control's column, counted from 1; its widths and visibility with the rest.
    [[nodiscard]] HRESULT AddColumn(BoundControl& control, int column);
    /// Inserts the columns before `position` (from 1) and selects them. The columns inserted before a failure stay.
    [[nodiscard]] HRESULT PasteColumns(BoundControl& control, int position);
    int Count() const { return static_cast<int>(sets_.size()); }
    void Clear();

    HRESULT SaveToStream(IStream& stream) override;
    HRESULT LoadFromStream(IStream& stream) override;
    DispatchPart* GetDispatchPart() override { return nullptr; }

private:
    std::vector<InterfacePtr<PropSet>> sets_;
};

}  // namespace vtl
