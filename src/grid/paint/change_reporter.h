#pragma once

namespace vtl {

class Grid;

/// After a paint, tells the owner how the current split, the scroll positions and the current cell differ from what it
/// was last told.
class ChangeReporter {
public:
    explicit ChangeReporter(Grid& grid) : grid_(grid) {}

    void ReportChanges();

private:
    void ReportCurrentSplit();
    void ReportTopRows();
    void ReportLeftColumns();
    void NotifyCellChange(int column, int row);
    void ReportButtonClick();

    Grid& grid_;
    bool notifyingCellChange_ = false;
};

}  // namespace vtl
