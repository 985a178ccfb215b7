#pragma once

#include "grid/api/records.h"
#include "grid/tips/tip_window.h"

namespace vtl {

class Split;

/// The tip that shows the whole text of the cell on which the pointer rests.
class CellTipWindow final : public TipWindow {
public:
    explicit CellTipWindow(Grid& grid);

    void SetSettings(const CellTipSettings& settings);
    /// Starts the wait for the pointer to rest on a point, in the client coordinates of the grid's window.
    void Track(POINT at, Split& split);
    void Hide();
    void ForgetSplit(const Split& split);

    bool trackingOn = true;

private:
    void OnTimer() override;
    void Paint(HDC dc) override;
    void OnButtonDown(UINT message, WPARAM keys, POINT at) override;
    bool PointerKeepsTip() const;
    void ShowCellTip(Split& split);
    SIZE Measure(const RECT& cell, const RECT& screen);
    RECT Place(const RECT& cell, SIZE size, const RECT& screen) const;
    bool IsAnchored() const { return settings_.mode == CellTipMode::Anchored; }

    CellTipSettings settings_;
    Split* split_ = nullptr;
    POINT at_{};
    /// The pointer has rested, whether or not the owner then wanted a tip.
    bool shown_ = false;
    UINT drawFlags_ = 0;
};

}  // namespace vtl
