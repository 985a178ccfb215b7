#pragma once

#include "grid/tips/tip_window.h"

namespace vtl {

/// The tip beside a split whose thumb is being dragged.
class ScrollTipWindow final : public TipWindow {
public:
    explicit ScrollTipWindow(Grid& grid);

    /// `area` is the split's client rectangle. The tip stays until the left button is up.
    void Show(const RECT& area, const GridStyle& style, std::string text, bool vertical);
    void Hide() { HideWindow(); }

private:
    void OnTimer() override;
    void Paint(HDC dc) override;

    /// Where the text goes, in the tip's client coordinates.
    RECT tipRect_{};
};

}  // namespace vtl
