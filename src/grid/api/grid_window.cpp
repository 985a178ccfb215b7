#include "grid/api/grid_window.h"

namespace vtl {

GridTarget GridTarget::Direct() const {
    GridTarget target = *this;
    target.direct_ = true;
    return target;
}

LRESULT GridTarget::Deliver(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (windowless_) return WindowlessGridProc(windowless_, message, wParam, lParam);
    if (!window_) return 0;
    return direct_ ? GridWindowProc(window_, message, wParam, lParam) : SendMessageA(window_, message, wParam, lParam);
}

}  // namespace vtl
