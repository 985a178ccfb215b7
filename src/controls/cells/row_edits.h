#pragma once

#include <string_view>

#include "controls/cells/cell_value.h"

namespace vtl {

class BoundControl;
class DataCursor;

/// The row that is being edited, and its values that have not reached the cursor. Columns count from 1.
class RowEdits {
public:
    explicit RowEdits(BoundControl& control) : control_(control) {}

    /// S_OK lets the edit begin. On the add-new row it inserts the record.
    HRESULT BeginCellEdit(int column);
    [[nodiscard]] HRESULT StoreEditedText(int column, int row, std::string_view text);
    /// Answered by `SetCellValue` when no row is edited or current: the value is kept nowhere.
    static constexpr HRESULT NoRowForValue = S_FALSE;

    /// Gives the current row's cell a pending value, or its open editor a text.
    HRESULT SetCellValue(int column, const Variant& value);
    /// Commits the edited or the new row.
    HRESULT UpdateEditedRow(bool fromNotification);
    HRESULT WritePendingValues(DataCursor& cursor, bool fromNotification);
    void DiscardPendingEdits();
    /// Ends the edit of a row that is being left: commits it and forgets its values, and reports a failure, so that
    /// none of them is written into the row that is edited next.
    void LeaveEditedRow();

    bool HasPendingValues() const { return !pendingValues_.IsEmpty(); }
    bool HasPendingValue(int column, int row) const {
        return editedRow != 0 && row == editedRow && pendingValues_.At(column - 1);
    }
    void SetPendingValue(int column, const Variant& value);
    /// False when the column has none; otherwise `previous` gets what the cell held before.
    bool DropPendingValue(int column, Variant& previous);

    /// Keeps the whole value of a cell whose edit begins, of which the fetch window has only a part.
    bool SetSnapshot(int row, int column, const Variant& value);
    void ClearSnapshot() { snapshot_ = {}; }
    /// What a cell shows in place of the cursor's value; null when there is nothing.
    std::shared_ptr<CellValue> HeldValue(int column, int row) const;
    /// Whether the row is a new one that no edit has reached yet: what it holds is the empty value, shown unformatted.
    bool IsUntouchedNewRow(int row) const;

    /// 0 for none.
    int editedRow = 0;
    /// A new row is being added.
    bool addingNewRow = false;
    /// The grid is getting a display row for the new record, which the cursor cannot reach yet.
    bool addingRow = false;
    /// The last value that the cursor refused.
    Variant rejectedValue;

private:
    struct EditSnapshot {
        int row = 0;
        int column = 0;
        std::shared_ptr<CellValue> value;
    };

    void ReadPreviousValue(int column, CellValue& holder);
    HRESULT WriteTypedValue(int column, CellValue& holder);
    HRESULT SetEditorValue(int column, const Variant& value);
    HRESULT BeginNewRow(DataCursor& cursor);
    int MakeRoomForNewRow(const DataCursor& cursor);
    void ShowNewRow(int row);

    BoundControl& control_;
    CellValueArray pendingValues_;
    EditSnapshot snapshot_;
    bool beginningEdit_ = false;
    bool writingPendingValues_ = false;
    bool leavingRow_ = false;
};

}  // namespace vtl
