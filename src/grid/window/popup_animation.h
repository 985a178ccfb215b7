#pragma once

#include "framework/win32/platform.h"

// Shows and hides the drop-down list and the tips as the owner wants them animated, or else plainly.

namespace vtl {

struct AnimationSettings;

inline constexpr int AnimateDownwards = 1;
inline constexpr int AnimateUpwards = 2;

/// The owner's direction, when it has chosen one.
int DirectionOf(const AnimationSettings& animation, int usual = AnimateDownwards);
/// `place` is in screen coordinates. The window is not activated.
void ShowPopup(HWND window, HWND insertAfter, const RECT& place, const AnimationSettings& animation, int direction);
void HidePopup(HWND window, const AnimationSettings& animation, int direction);

}  // namespace vtl
