/*
 * Takes the window's mouse messages, finds the split each is for and hands it over. A split that
 * holds the capture comes first, then the bars between splits, then the split under the point.
 * While a split handles a message, a request to end a gesture is only noted and is carried out
 * afterwards. Two timers run beside this: one notices that the pointer has left, the other delays
 * a repeated move. Splits are kept as plain pointers, so a removed one has to be reported through
 * ForgetSplit.
 */
#include "grid/input/mouse_router.h"

#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/messages.h"
#include "grid/input/input_source.h"
#include "grid/input/mouse_capture.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_tips.h"
#include "splits/columns/split_column_list.h"
#include "splits/grouping/group_area.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/hot_cell.h"
#include "splits/mouse/split_mouse.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr UINT_PTR HotTrackTimer = 1;
constexpr UINT HotTrackPeriod = 150;
constexpr UINT_PTR RepeatMoveTimer = 2;

// The lParam of WM_SETCURSOR and WM_MOUSEACTIVATE holds a hit-test code and a message number, so
// PointOf asks for the pointer instead.
bool CarriesNoPoint(UINT message) {
    return message == WM_SETCURSOR || message == WM_MOUSEACTIVATE || message == msg::UpdateCursor.number;
}

bool IsMouseMessage(UINT message) {
    return CarriesNoPoint(message) || message == WM_NCHITTEST || IsClientMouseMessage(message);
}

}  // namespace

bool MouseRouter::RouteMouseMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsMouseMessage(message)) return false;
    result = 0;
    grid_.Layout().EnsureLayout();
    // Tested after the layout has been brought up to date; true with a result of 0 tells the
    // caller that the message is dealt with.
    if (grid_.IsGone() || SwallowsAfterDoubleClick(message)) return true;

    const POINT point = PointOf(message, lParam);
    if (message == WM_MOUSEACTIVATE) grid_.destination = {.valid = true};
    // The range relies on the numeric order of the messages: it spans down, up and double click of
    // the right and middle buttons, while those of the left button lie below it.
    if (message >= WM_RBUTTONDOWN && message <= WM_MBUTTONDBLCLK) grid_.Tips().HideCellTip();
    if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) HotTrack(point);

    Split* split = grid_.Capture().CaptureMode();
    if (!split && bars_.HandleSplitBarMouse(message, point, wParam)) return true;
    if (!split) split = SplitAt(point);
    if (!split) return false;

    grid_.destination.valid = true;
    if (message == WM_MOUSEACTIVATE || message == WM_NCHITTEST) NoteDestination(*split, point);
    {
        // While this is set, AbandonGesture stores the split instead of ending its gesture.
        const ScopedValue delivering(delivering_, true);
        result = split->HandleMessage(message, wParam, lParam);
    }
    if (message == WM_MOUSEMOVE) grid_.destination.valid = false;
    // This has to follow the block above: with delivering_ still set, the split would merely be
    // stored again. The exchange empties the member, so the gesture is ended once.
    if (Split* lost = std::exchange(abandoning_, nullptr); lost && !grid_.IsGone()) AbandonGesture(*lost);
    return true;
}

void MouseRouter::OnCaptureChanged(HWND holder) {
    // The capture arriving at the grid's own window is no loss.
    if (holder == grid_.Window()) return;
    bars_.Cancel();
    if (Split* split = grid_.Capture().LoseCapture()) AbandonGesture(*split);
}

void MouseRouter::OnCancelMode() {
    if (Split* split = grid_.Capture().CaptureMode()) AbandonGesture(*split);
}

/// A gesture that is in the middle of a mouse message is not pulled from under it.
void MouseRouter::AbandonGesture(Split& split) {
    if (delivering_) {
        abandoning_ = &split;
        return;
    }
    split.Mouse().AbandonGesture();
}

/// The release that ends a double click would count as a third click.
bool MouseRouter::SwallowsAfterDoubleClick(UINT message) {
    // A double click arrives as down, up, double click, up. The first release finds the flag false
    // and passes; the double click sets it, so the second release is swallowed and clears it
    // again.
    if (message == WM_LBUTTONUP) return std::exchange(doubleClickSeen_, false);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) doubleClickSeen_ = message == WM_LBUTTONDBLCLK;
    return false;
}

POINT MouseRouter::PointOf(UINT message, LPARAM lParam) const {
    if (CarriesNoPoint(message)) return Input().PointerIn(grid_.Window());
    POINT point = PointFromLParam(lParam);
    if (message == WM_NCHITTEST) ScreenToClient(grid_.Window(), &point);
    return point;
}

Split* MouseRouter::SplitAt(POINT point) const {
    const GroupArea& grouping = grid_.Grouping();
    // A point in the group area goes to the data split if there is one, otherwise to the ordinary
    // hit test.
    Split* const dataSplit = grouping.IsPointInGroupArea(point) ? grouping.DataSplit() : nullptr;
    return dataSplit ? dataSplit : grid_.Splits().SplitFromPoint(point.x, point.y);
}

void MouseRouter::NoteDestination(const Split& split, POINT point) {
    Destination& destination = grid_.destination;
    destination.split = split.Number() - 1;
    // Over no cell, the row and column keep the values they had.
    if (const auto cell = split.Geometry().CellFromPoint(point.x, point.y)) {
        destination.row = cell->row;
        destination.column = split.Columns().GetColumnNumber(cell->position);
    }
}

void MouseRouter::HotTrack(POINT point) {
    if (!grid_.view.hotTracking || !grid_.Window()) return;
    Split* const split = grid_.Splits().SplitFromPoint(point.x, point.y);
    // The split that the pointer left is cleared before its pointer is overwritten.
    if (hotItem_ && hotItem_ != split) ClearHotCell(*hotItem_);
    hotItem_ = split;
    if (!split) return;

    if (!std::exchange(hotTrackTimerRuns_, true)) {
        SetTimer(grid_.Window(), HotTrackTimer, HotTrackPeriod, HotTrackTimerProc);
    }
    UpdateHotCell(*split, point);
}

void CALLBACK MouseRouter::HotTrackTimerProc(HWND window, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    Grid* const grid = Grid::FromWindow(window);
    if (!grid || timer != HotTrackTimer) return;
    GuardVoid([grid] {
        const Grid::Call call(*grid);
        grid->Mouse().OnHotTrackTimer();
    });
}

/// No message says that the pointer has left the window, so the timer looks for it.
void MouseRouter::OnHotTrackTimer() {
    const auto [x, y] = Input().PointerIn(grid_.Window());
    // While the pointer is over a split in view, the timer keeps running.
    if (grid_.PtInView(x, y) && grid_.Splits().SplitFromPoint(x, y)) return;
    StopHotTrackTimer();
    if (hotItem_) ClearHotCell(*hotItem_);
}

void MouseRouter::StopHotTrackTimer() {
    if (std::exchange(hotTrackTimerRuns_, false)) KillTimer(grid_.Window(), HotTrackTimer);
}

void MouseRouter::RepeatMove(HWND target, WPARAM keys, POINT at) {
    // A newer move replaces one that still waits, and setting the timer again under the same
    // number restarts it.
    repeatedMove_ = {target, keys, at};
    // The high word tells what is in the queue now, the low word only what was added since the
    // last look. Zero means that no paint or timer waits, so the move can be posted at once.
    if (HIWORD(GetQueueStatus(QS_PAINT | QS_TIMER)) == 0) return PostRepeatedMove();
    if (!grid_.Window() || !SetTimer(grid_.Window(), RepeatMoveTimer, USER_TIMER_MINIMUM, RepeatMoveTimerProc)) {
        PostRepeatedMove();
    }
}

void CALLBACK MouseRouter::RepeatMoveTimerProc(HWND window, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    if (timer != RepeatMoveTimer) return;
    // A window timer repeats until it is killed, and this one is meant to fire once.
    KillTimer(window, timer);
    Grid* const grid = Grid::FromWindow(window);
    if (!grid) return;
    GuardVoid([grid] { grid->Mouse().PostRepeatedMove(); });
}

void MouseRouter::PostRepeatedMove() {
    // Emptied on taking, so a move is posted at most once, and a timer message still queued after
    // a cancel finds no target.
    const RepeatedMove move = std::exchange(repeatedMove_, {});
    if (!move.target || !IsWindow(move.target)) return;
    // A release that went to another window is not in the state that came with the last move.
    const WPARAM keys = Input().IsKeyHeldNow(VK_LBUTTON) ? move.keys : move.keys & ~MK_LBUTTON;
    PostMessageA(move.target, WM_MOUSEMOVE, keys, PointToLParam(move.at));
}

void MouseRouter::CancelRepeatedMove() {
    if (std::exchange(repeatedMove_, {}).target && grid_.Window()) KillTimer(grid_.Window(), RepeatMoveTimer);
}

void MouseRouter::ForgetSplit(const Split& split) {
    if (hotItem_ == &split) hotItem_ = nullptr;
    if (abandoning_ == &split) abandoning_ = nullptr;
    bars_.Cancel();
}

void MouseRouter::Stop() {
    StopHotTrackTimer();
    CancelRepeatedMove();
    bars_.Cancel();
}

}  // namespace vtl
