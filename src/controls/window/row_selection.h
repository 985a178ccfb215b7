#pragma once

#include <vector>

#include "framework/util/blob_set.h"

namespace vtl {

class BoundControl;

/// The bookmarks of the selected rows, and the copy of them that a cancelled change goes back to.
class RowSelection {
public:
    explicit RowSelection(BoundControl& control) : control_(control) {}

    /// Whoever changes the set repaints the rows.
    BlobSet& Selected() { return selected_; }
    bool IsRowSelected(int row) const;
    /// Repaints the selected rows; the cost follows the rows in view.
    void RefreshSelectedRows() const;
    /// The first selected row in view, or with `fromEnd` the last; -1 when none is. The add-new row never counts.
    int FindSelectedDisplayRow(bool fromEnd) const;
    /// Whether every row in view between the first and the last selected one is selected; false when none is in view.
    bool IsSelectionContiguous() const;
    /// Beeps when the row lies strictly between the first and the last selected rows in view. Always false.
    bool BeepInsideSelection(int row) const;
    /// Deselects every row, and repaints.
    void Clear();
    /// Selects the rows from one bookmark to the other, in the cursor's order, and no others.
    void SelectBookmarkRange(const Blob& from, const Blob& to);

    /// Asks the application whether the selection may change; true when it objects.
    [[nodiscard]] bool FireSelChange();
    /// Meanwhile neither rows nor columns are reported as selected.
    bool IsFiringSelChange() const { return firingSelChange_; }

    void Save() { saved_ = selected_; }
    /// Goes back to the saved selection, and forgets it.
    void Restore();
    void ForgetSaved() { saved_.Clear(); }

private:
    std::vector<int> SelectedRowsInView() const;
    void RefreshRows(const std::vector<int>& rows) const;
    void Replace(BlobSet bookmarks);

    BoundControl& control_;
    BlobSet selected_;
    BlobSet saved_;
    bool firingSelChange_ = false;
};

}  // namespace vtl
