#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// The bits of a mouse event's Button argument.
namespace event_button {
inline constexpr short Left = 1;
inline constexpr short Right = 2;
inline constexpr short Middle = 4;
}  // namespace event_button

/// The bits of a key or mouse event's Shift argument, which are also those of an accelerator's modifiers.
namespace event_shift {
inline constexpr short Shift = 1;
inline constexpr short Control = 2;
inline constexpr short Alt = 4;
}  // namespace event_shift

short GetShiftState();
/// The Button argument for the MK_ bits of a mouse message.
short ButtonsOf(WPARAM keys);

/// The registered message with which a window offers a typed character to its control, in wParam. The answer is the
/// character to use, or 0 for none.
UINT KeyPressOfferMessage();

/// Decides which releases of a mouse button are clicks. The release that ends a double-click is none.
class ClickTracker {
public:
    void Press(short button) {
        doubleClicked_ &= ~button;
        pending_ = true;
    }
    void DoubleClick(short button) { doubleClicked_ |= button; }
    /// Answers whether this completes a click.
    bool Release(short button) {
        const bool click = pending_ && !(doubleClicked_ & button);
        doubleClicked_ &= ~button;
        pending_ = false;
        return click;
    }

private:
    int doubleClicked_ = 0;
    bool pending_ = false;
};

}  // namespace vtl
