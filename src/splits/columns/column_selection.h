#pragma once

namespace vtl {

class Split;

/// The run of selected columns in a split. Each column's own flag says whether it is selected.
class ColumnSelection {
public:
    struct Ends {
        int anchor = 0;
        int end = 0;
    };

    explicit ColumnSelection(Split& split) : split_(split) {}

    bool Exists() const { return anchor != 0; }
    int First() const { return anchor < end ? anchor : end; }
    int Last() const { return anchor < end ? end : anchor; }

    /// Selects the visible positions between the two, and no others.
    void SelectColumnRange(int from, int to);
    /// Also removes the range frame.
    void ClearColumnSelection(bool repaint);
    /// Finds `anchor` and `end` again after the columns have moved.
    void NormalizeSelectionRange();

    /// Has the owner select a row instead, unless it cancels that. `column` is a number, 0 for the record selector.
    void SelectRowRange(int column, int row);

    /// Has the owner note its selected rows, and clear them to make way for columns.
    void SetRowsAside() const;
    /// Brings back the columns from before a cancelled change, and has the owner bring back its rows.
    void Restore(Ends saved);

    /// The positions where the mouse started and ended the selection; `anchor` is 0 without one.
    int anchor = 0;
    int end = 0;

private:
    void Select(int position, bool selected);
    void ExtendSelectionToMerged();

    Split& split_;
};

}  // namespace vtl
