/*
 * Takes in every message of a split and finds its handler. Two routers, built on the first message
 * and shared by all splits, hold the handlers. A message of the laidOut router first has any
 * requested layout made, while a setting goes ahead and may leave its own request waiting. What no
 * handler answers goes to DefaultHandling.
 */
#include "splits/messages/split_routers.h"

#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_tips.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

SplitRouters MakeRouters() {
    SplitRouters routers;
    AddSplitOptionHandlers(routers);
    AddSplitStyleHandlers(routers);
    AddSplitViewportHandlers(routers);
    AddSplitColumnHandlers(routers);
    AddSplitColumnFlagHandlers(routers);
    AddSplitEditingHandlers(routers);
    AddSplitKeyHandlers(routers);
    AddSplitWindowHandlers(routers);
    return routers;
}

bool DismissesCellTip(UINT message) {
    const bool key = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    // The range begins after WM_MOUSEMOVE, so that merely moving the mouse leaves the tip up.
    return key || (message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL);
}

}  // namespace

void RequestLayout(Split& split) { split.OwnerGrid().Layout().RequestLayout(); }

void RepaintData(Split& split) { split.Invalidator().InvalidateData(true); }

LRESULT Split::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    static const SplitRouters routers = MakeRouters();
    const Grid::Call call(grid_);
    if (DismissesCellTip(message)) grid_.Tips().HideCellTip();

    const bool needsLayout = routers.laidOut.Handles(message);
    if (needsLayout) grid_.Layout().EnsureLayout();
    // The layout can end the split, so this comes before any handler touches it.
    if (IsGone()) return 0;

    const SplitRouter& router = needsLayout ? routers.laidOut : routers.settings;
    if (const auto answer = router.Route(*this, message, wParam, lParam)) return *answer;
    return DefaultHandling(message, wParam, lParam);
}

}  // namespace vtl
