#pragma once

#include <set>

#include "grid/input/input_source.h"

namespace vtl::test {

/// The pointer, keys and clock that the engine sees while this object lives. A test may set the fields directly.
class FakeInput final : public InputSource {
public:
    POINT PointerPosition() const override { return pointer; }
    void MovePointer(POINT to) override { pointer = to; }
    void ClipPointer(const RECT* area) override { clip = area ? *area : RECT{}; }
    RECT PointerClip() const override { return clip; }
    bool IsKeyDown(int key) const override { return keysDown.contains(key); }
    bool IsKeyHeldNow(int key) const override { return keysDown.contains(key); }
    DWORD TickCount() const override { return ticks; }

    POINT pointer{-1000, -1000};  ///< In screen coordinates.
    RECT clip{};                  ///< Empty while the pointer is free.
    std::set<int> keysDown;
    DWORD ticks = 1000;

private:
    InputOverride override_{*this};
};

}  // namespace vtl::test
