#pragma once

#include "grid/window/grid_wnd.h"
#include "splits/columns/column_selection.h"
#include "splits/mouse/drag.h"

namespace vtl {

/// A gesture that changes the selection at once, and asks the owner about it at the end.
class SelectionDrag : public Drag {
public:
    void End(POINT at) override;
    /// Without a release the owner is not asked; the selection is as it was, as when the owner refuses it.
    void Abandon() override;

protected:
    SelectionDrag(Split& split, Gesture kind);

    ColumnSelection& selection_;

private:
    ColumnSelection::Ends saved_;
};

/// Selects columns by their headings.
class ColumnSelect final : public SelectionDrag {
public:
    ColumnSelect(Split& split, int position) : SelectionDrag(split, Gesture::ColumnSelect), lastTarget_(position) {}

    void Begin(POINT at) override;
    void Track(POINT at) override;
    void End(POINT at) override;

private:
    int ScrollAtEdge(int x, int target);

    int lastTarget_;
};

/// Selects a block of cells: its columns in the split, and its rows through the owner.
class CellRangeSelect final : public SelectionDrag {
public:
    CellRangeSelect(Split& split, CellAddress start) : SelectionDrag(split, Gesture::CellRangeSelect), last_(start) {}

    void Begin(POINT at) override;
    void Track(POINT at) override;

private:
    bool IsScrollDue();
    std::optional<CellAddress> ScrollTowards(POINT at);
    int ScrollColumnsTowards(int x);
    std::optional<int> ScrollRowsTowards(int y);
    void ReachCell(CellAddress cell, bool downwards);

    CellAddress last_;
    std::optional<DWORD> outsideSince_;
    bool scrolledDown_ = false;
};

}  // namespace vtl
