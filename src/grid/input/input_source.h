#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// The pointer, the keyboard state and the clock. The engine reaches them only through `Input()`, so that a gesture
/// can be played without a hand on the mouse. This class asks the system; points are in screen coordinates.
class InputSource {
public:
    virtual ~InputSource() = default;

    virtual POINT PointerPosition() const;
    virtual void MovePointer(POINT to);
    /// Null lets the pointer go anywhere.
    virtual void ClipPointer(const RECT* area);
    virtual RECT PointerClip() const;
    /// `key` is a virtual-key code; the mouse buttons have one too. The state is the one that goes with the message
    /// that the thread handles.
    virtual bool IsKeyDown(int key) const;
    /// The state that the key or button has at this moment, wherever its messages went.
    virtual bool IsKeyHeldNow(int key) const;
    /// A millisecond count that wraps around.
    virtual DWORD TickCount() const;

    /// The pointer in the client coordinates of a window.
    POINT PointerIn(HWND window) const;
    void MovePointerIn(HWND window, POINT to);
};

InputSource& Input();

/// Makes `Input()` answer another source for as long as it lives.
class InputOverride {
public:
    explicit InputOverride(InputSource& source);
    ~InputOverride();
    InputOverride(const InputOverride&) = delete;
    InputOverride& operator=(const InputOverride&) = delete;

private:
    InputSource* previous_;
};

}  // namespace vtl
