#pragma once

#include <optional>

#include "framework/win32/platform.h"
#include "grid/api/codes.h"
#include "splits/split_state.h"

namespace vtl {

class Grid;
class Split;

/// One gesture of the mouse in a split, from the press that starts it to the release.
class Drag {
public:
    virtual ~Drag() = default;
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    Gesture Kind() const { return kind_; }
    /// The nearest point that the pointer is allowed at. The system lifts its clip when the focus goes elsewhere.
    POINT WithinLimits(POINT point) const;

    virtual void Begin(POINT at) = 0;
    virtual void Track(POINT at) = 0;
    /// Takes back what the gesture shows on the screen. It calls nobody.
    virtual void Erase() {}
    /// Makes the change, after `Erase`; an abandoned gesture does not get here.
    virtual void End(POINT at) = 0;
    /// Puts back, after `Erase`, what the gesture changed while it ran, when it ends without a release.
    virtual void Abandon() {}

protected:
    /// How near to a split's edge the pointer has to be for the columns to scroll.
    static constexpr int EdgeReach = 4;

    Drag(Split& split, Gesture kind);

    void ConfinePointer(const RECT& limits);
    void PlacePointer(POINT to) const;
    /// Over the columns, without the record selectors.
    RECT HeadingBand() const;

    bool IsAtNearEdge(int x) const;
    bool IsAtFarEdge(int x) const;
    /// Too little time has passed since the last step of the columns' scrolling.
    bool IsScrollPaused() const;
    void PauseScrolling();

    Split& split_;
    Grid& grid_;

private:
    Gesture kind_;
    std::optional<RECT> limits_;
    std::optional<DWORD> scrolledAt_;
};

/// Tells the owner what the mouse has done to a column, which is given by number.
void NotifyAboutColumn(Split& split, int column, Notification code);

}  // namespace vtl
