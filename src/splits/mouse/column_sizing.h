#pragma once

#include "splits/mouse/drag.h"

namespace vtl {

/// Drags an upright line that stands for a border.
class BorderDrag : public Drag {
public:
    void Track(POINT at) override;
    void Erase() override;

protected:
    BorderDrag(Split& split, int position) : Drag(split, Gesture::ColumnSizing), position_(position) {}

    /// Puts the line and the pointer on the border that was pressed at `pressX`.
    void TakeBorder(POINT border, const RECT& limits, int pressX);
    /// A press and a release in one place change nothing.
    bool HasMoved(POINT at) const { return at.x != pressX_; }

    const int position_;
    int lineX_ = 0;

private:
    void InvertLine() const;

    int pressX_ = 0;
};

/// Sizes a column by its border, or hides it.
class ColumnSizing final : public BorderDrag {
public:
    ColumnSizing(Split& split, int position) : BorderDrag(split, position) {}

    void Begin(POINT at) override;
    void End(POINT at) override;

private:
    int ColumnStart() const;
    RECT Limits(int y) const;
};

/// Makes a column as wide as the widest text on show in it, if the owner agrees.
void AutoFitColumn(Split& split, int position);

}  // namespace vtl
