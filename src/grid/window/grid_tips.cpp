/*
 * Creates, feeds and removes a grid's two popup tips: the cell tip follows the pointer, while the
 * scroll tip shows a text that the owner supplies for a thumb position. Each tip object is made
 * when first needed, and a null pointer means that there is none. Pointer tracking, suspension and
 * settings pass straight to the cell tip; the scroll tip puts a new request to the owner at each
 * call.
 */
#include "grid/window/grid_tips.h"

#include "grid/api/owner_requests.h"
#include "grid/style/built_in_styles.h"
#include "grid/tips/cell_tip_window.h"
#include "grid/tips/scroll_tip_window.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/split.h"

namespace vtl {
namespace {

// The window is destroyed first, and the object then goes to the grid instead of being deleted
// here. A tip that was never made is accepted.
template <class Tip>
void Remove(Grid& grid, std::unique_ptr<Tip>& tip) {
    if (!tip) return;
    tip->Destroy();
    grid.Retire(std::move(tip));
}

}  // namespace

GridTips::GridTips(Grid& grid) : grid_(grid) {}

// Defined here because deleting the tips needs their complete types, which the header only
// declares.
GridTips::~GridTips() = default;

void GridTips::EnableCellTips(const CellTipSettings& settings) {
    // A windowless grid gets its tip's window when it gets its own.
    if (!cellTip_) cellTip_ = std::make_unique<CellTipWindow>(grid_);
    cellTip_->SetSettings(settings);
}

void GridTips::DisableCellTips() { Remove(grid_, cellTip_); }

void GridTips::Track(int x, int y, Split& split) {
    if (cellTip_) cellTip_->Track({x, y}, split);
}

void GridTips::HideCellTip() {
    if (cellTip_) cellTip_->Hide();
}

void GridTips::SuspendCellTips() {
    if (cellTip_) cellTip_->trackingOn = false;
    HideCellTip();
}

void GridTips::ResumeCellTips() {
    if (cellTip_) cellTip_->trackingOn = true;
}

void GridTips::ShowScrollTip(Split& split, int thumbPosition, const ScrollTipInfo& info, ScrollBar bar) {
    GridStyle style{split.Styles().normal};
    SetTipColors(style);
    // The range's maximum stays 0: the bars are no scroll bar controls, and report none.
    ScrollTipRequest request;
    request.style = style.GetEffectiveRecord();
    request.split = split.Number();
    request.page = split.BarPage(ScrollBar::Vertical);
    request.thumbPosition = static_cast<short>(thumbPosition);
    request.leftColumnIndex = split.Columns().GetColumnNumber(split.viewport.leftColumn) - 1;
    request.vertical = bar == ScrollBar::Vertical;
    request.target = info;
    grid_.OwnWindow().Send(msg::FetchScrollTip, request);
    // The owner may remove the split while it answers, and nothing of the split may be read after
    // that.
    if (split.IsGone()) return;
    // A tip left from an earlier position would name a place that the thumb has left.
    if (request.text.value_or("").empty()) {
        if (scrollTip_) scrollTip_->Hide();
        return;
    }

    // The owner may have edited the style in the request, so the record is read back before the
    // tip is shown.
    style.SetFromRecord(request.style);
    if (!scrollTip_) scrollTip_ = std::make_unique<ScrollTipWindow>(grid_);
    scrollTip_->Show(split.GetClientRect(), style, *request.text, bar == ScrollBar::Vertical);
}

void GridTips::ForgetSplit(const Split& split) {
    if (cellTip_) cellTip_->ForgetSplit(split);
}

void GridTips::DestroyWindows() {
    Remove(grid_, cellTip_);
    Remove(grid_, scrollTip_);
}

}  // namespace vtl
