#pragma once

#include "splits/scrolling/split_scroll_bars.h"
#include "splits/scrolling/split_scroller.h"

namespace vtl {

class CardViewSplit;

/// Scrolls the records sideways, and the field lines of all of them up and down.
class CardScroller final : public SplitScroller {
public:
    explicit CardScroller(CardViewSplit& view);

    /// The horizontal bar's request to move the records.
    void OnRowScroll(WPARAM request, HWND bar) override;
    /// The vertical bar's request to move the field lines.
    void OnColumnScroll(WPARAM request, HWND bar) override;

    void LayoutColumns(int left, bool startAtNextVisible) override;
    void SetLeftColumn(int position) override;
    void EnsureColumnVisible(int position, bool partialOk) override;
    void PageFieldsDown();
    void PageFieldsUp();

private:
    void ScrollRowsBy(int rows) override;
    void ScrollFieldPixels(int oldLeft);
    void FollowFieldThumb(int thumb, bool scroll);
    int FieldPage() const;

    CardViewSplit& view_;
};

class CardScrollBars final : public SplitScrollBars {
public:
    explicit CardScrollBars(CardViewSplit& view);

    void UpdateVScrollBar() override;
    void UpdateHScrollBar() override;
    void UpdateScrollBars() override;
    void UpdateFieldThumb();

private:
    bool WantsRecordBar() const;
    void Show(ScrollBar bar, bool& decided, bool show);

    CardViewSplit& view_;
};

}  // namespace vtl
