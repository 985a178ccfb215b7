#pragma once

#include "framework/util/blob.h"
#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;
class GridPort;

inline constexpr int NoRow = 0;

/// The grid's rows and their bookmarks. Display rows count from 1, and 0 means none; a row index counts the rows in
/// view from 0. Failures are recorded as the control's error.
class DisplayRows {
public:
    explicit DisplayRows(BoundControl& control) : control_(control) {}

    int CurrentRow() const;
    int FirstVisibleRow() const;
    int LastVisibleRow() const;
    /// With the add-new row.
    int RowCount() const;
    int GetVisibleRowCount() const;
    bool IsAddNewRow(int row) const;

    /// False, with `bookmark` untouched, when the row has none.
    [[nodiscard]] bool GetRowBookmark(int row, Blob& bookmark) const;
    /// The row that lies `offset` rows below the bookmark's; 0 unless both are in view.
    int FindDisplayRow(const Blob& bookmark, int offset = 0) const;
    /// Repaints the row in every split, if it is in view.
    void RefreshRowByBookmark(const Blob& bookmark) const;
    /// Whether the cursor's fetch window holds every row in view.
    bool AreDisplayedRowsFetched() const;

    /// Of the current row; -1 when it is out of view.
    int GetRowIndex() const;
    [[nodiscard]] HRESULT SetRowIndex(int index) const;
    /// Replaces a row index by its display row.
    [[nodiscard]] HRESULT RowIndexToDisplayRow(int& row) const;

    /// Empty without a cursor.
    Variant GetFirstRowBookmark() const;
    [[nodiscard]] HRESULT SetFirstRow(Variant bookmark, bool allSplits) const;
    /// The column counts from 0.
    [[nodiscard]] HRESULT SetLeftColumn(int columnIndex, bool allSplits) const;
    [[nodiscard]] HRESULT ScrollBy(int rows, int columns) const;

    /// Offers the move to `row`, or with `next` to the row below, to `OnRowChanging`; true when that refuses. In the
    /// bound mode only a move from a new row is offered, and in the others it always goes to the row below.
    bool MoveCursorToRow(int row, bool next) const;

private:
    const GridPort& Port() const;

    BoundControl& control_;
};

}  // namespace vtl
