#include "grid/window/popup_animation.h"

#include "framework/graphics/window_animation.h"
#include "framework/win32/rect.h"
#include "grid/api/owner_records.h"

namespace vtl {

int DirectionOf(const AnimationSettings& animation, int usual) {
    return animation.direction != 0 ? animation.direction : usual;
}

void ShowPopup(HWND window, HWND insertAfter, const RECT& place, const AnimationSettings& animation, int direction) {
    const auto position = [&](UINT flags) {
        SetWindowPos(window, insertAfter, place.left, place.top, Width(place), Height(place),
                     flags | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOCOPYBITS);
    };
    if (animation.effect != 0) {
        position(0);
        if (AnimateWindowByConstants(window, animation.effect, direction, animation.milliseconds, 0)) return;
    }
    position(SWP_SHOWWINDOW);
}

void HidePopup(HWND window, const AnimationSettings& animation, int direction) {
    const bool animated =
        animation.effect != 0 && animation.closing != 0 &&
        AnimateWindowByConstants(window, animation.effect, direction, animation.milliseconds, animation.closing);
    if (!animated) ShowWindow(window, SW_HIDE);
}

}  // namespace vtl
