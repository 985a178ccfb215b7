#pragma once

#include <string_view>

#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;

/// The row that is being edited, and its values that have not reached the cursor. Columns count from 1.
class RowEdits {
public:
    explicit RowEdits(BoundControl& control) : control_(control) {}

    HRESULT BeginCellEdit(int column);
    [[nodiscard]] HRESULT StoreEditedText(int column, int row, std::string_view text);
    HRESULT SetCellValue(int column, const Variant& value, bool mayAddRow);
    HRESULT UpdateEditedRow(bool fromNotification);
    void DiscardPendingEdits();

    bool HasPendingValues() const;
    void SetPendingValue(int column, const Variant& value);
    /// False when the column has none; otherwise `previous` gets what the cell held before.
    bool DropPendingValue(int column, Variant& previous);

    bool SetSnapshot(int row, int column, const Variant& value);
    void ClearSnapshot();

    /// 0 for none.
    int editedRow = 0;
    /// A new row is being added.
    bool addingNewRow = false;
    /// The last value that the cursor refused.
    Variant rejectedValue;

private:
    BoundControl& control_;
};

}  // namespace vtl
