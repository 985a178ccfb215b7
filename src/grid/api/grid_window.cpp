#include "grid/api/grid_window.h"

#include <new>

namespace vtl {

GridTarget GridTarget::Direct() const {
    GridTarget target = *this;
    target.direct_ = true;
    return target;
}

LRESULT GridTarget::Deliver(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!windowless_ && !window_) return 0;
    // A window procedure cannot let an exception pass, so memory that ran out while the grid handled the message
    // comes back here as news, and goes on as the exception that it was.
    (void)TakeGridOutOfMemory();
    const MessageOrigin::OwnSend own(message, wParam, lParam);
    const LRESULT answer = windowless_ ? WindowlessGridProc(windowless_, message, wParam, lParam)
                           : direct_   ? GridWindowProc(window_, message, wParam, lParam)
                                       : SendMessageA(window_, message, wParam, lParam);
    if (TakeGridOutOfMemory()) throw std::bad_alloc();
    return answer;
}

}  // namespace vtl
