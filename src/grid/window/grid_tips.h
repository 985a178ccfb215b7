#pragma once

#include <memory>

#include "grid/window/grid_wnd.h"

namespace vtl {

class CellTipWindow;
class Grid;
class ScrollTipWindow;
class Split;
struct CellTipSettings;
struct ScrollTipInfo;

/// A grid's two popup tips. The cell tip operations do nothing while the owner has not turned cell tips on.
class GridTips {
public:
    explicit GridTips(Grid& grid);
    ~GridTips();

    /// Turns cell tips on, or changes their settings.
    void EnableCellTips(const CellTipSettings& settings);
    void DisableCellTips();
    /// Starts the wait for the pointer to rest on a point of a split.
    void Track(int x, int y, Split& split);
    void HideCellTip();
    /// Hides the cell tip and keeps it away until `ResumeCellTips`.
    void SuspendCellTips();
    void ResumeCellTips();

    /// Asks the owner for a text, and shows it beside the split until the thumb is let go.
    void ShowScrollTip(Split& split, int thumbPosition, const ScrollTipInfo& info, ScrollBar bar);

    /// Stops tracking a split that is being removed.
    void ForgetSplit(const Split& split);
    /// Destroys both tips, before the grid's window goes.
    void DestroyWindows();

private:
    Grid& grid_;
    std::unique_ptr<CellTipWindow> cellTip_;
    std::unique_ptr<ScrollTipWindow> scrollTip_;
};

}  // namespace vtl
