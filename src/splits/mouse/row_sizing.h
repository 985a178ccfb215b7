#pragma once

#include "splits/mouse/drag.h"

namespace vtl {

/// Sets the height of all rows by the lower border of one.
class RowSizing final : public Drag {
public:
    /// The pointer stays between the sides of `track`, and above its bottom.
    RowSizing(Split& split, const RECT& track) : Drag(split, Gesture::RowSizing), track_(track) {}

    void Begin(POINT at) override;
    void Track(POINT at) override;
    void Erase() override;
    void End(POINT at) override;

private:
    RECT track_;
    int rowTop_ = 0;
    int lineY_ = 0;
};

}  // namespace vtl
