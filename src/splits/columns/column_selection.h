#pragma once

namespace vtl {

class Split;

/// The run of selected columns in a split. Each column's own flag says whether it is selected.
class ColumnSelection {
public:
    explicit ColumnSelection(Split& split) : split_(split) {}

    /// Selects the visible positions between the two, and no others.
    void SelectColumnRange(int from, int to);
    /// Also removes the range frame.
    void ClearColumnSelection(bool repaint);
    /// Finds `anchor` and `end` again after the columns have moved.
    void NormalizeSelectionRange();

    /// The positions where the mouse started and ended the selection; `anchor` is 0 without one.
    int anchor = 0;
    int end = 0;

private:
    Split& split_;
};

}  // namespace vtl
