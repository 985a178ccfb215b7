/*
 * Asks the grid for its heights once, at construction, so the figures must be taken anew after the
 * heading, footer or scroll bar changes.
 */
#include "controls/list/list_metrics.h"

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "framework/win32/rect.h"
#include "grid/api/messages.h"

namespace vtl {

ListMetrics::ListMetrics(BoundControl& control) {
    constexpr int Divider = 1;
    const GridPort& port = control.Port();
    // Has to live through the queries below, which concern the current split.
    const AllSplitsScope currentSplit(port, false);
    const ScrollBarInfo bars = port.Perform(msg::GetScrollBarInfo);
    borders = 2 * control.GetBorderSize().cy;
    heading = port.Perform(msg::GetDataTop);
    // RowsFitting divides by this, so it must not be 0.
    row = std::max(port.Perform(msg::GetLineHeights).rowPitch, 1);
    footer = port.Perform(msg::GetColumnFooters) ? port.Perform(msg::GetFooterLineHeight) + Divider : 0;
    scrollBar = bars.horizontal ? Height(bars.horizontalRect) + Divider : 0;
}

}  // namespace vtl
