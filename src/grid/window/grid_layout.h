#pragma once

#include <optional>

#include "framework/win32/platform.h"

namespace vtl {

class Grid;

/// Lays out the caption, the group-by area and the splits: at once, or when the result is next needed.
class GridLayout {
public:
    explicit GridLayout(Grid& grid) : grid_(grid) {}

    /// Lays everything out now and invalidates it. The owner may be asked for rows meanwhile.
    void LayoutSplits();
    /// Has everything laid out by the next `EnsureLayout`, so that a run of changes costs one layout.
    void RequestLayout();
    /// Runs a requested layout. Whatever reads geometry on a message's behalf calls this first.
    void EnsureLayout();

    /// Has the window lay itself out again once the messages in hand are done. Asked during a layout, it has
    /// that layout make another pass instead, for as long as passes change something.
    void PostSizeMessage();
    /// Lays out for a new window size, scaling the columns of the splits in spring mode. When the size is the one last
    /// laid out, as when the owner asks again after a change, the layout is held instead.
    void OnSize();
    /// Puts off a requested layout that a change would otherwise run at once: the next message that may depend on it
    /// runs it first (see `IsHeld`), as does the paint. So a run of such changes costs one layout.
    void Hold();
    bool IsHeld() const { return held_; }
    /// Whether a layout is still to run; meanwhile the whole grid is invalid.
    bool IsRequested() const { return requested_; }
    /// Handles the message that a layout posts when the current split does not take the focus.
    void ActivateFocusableSplit();

    void UpdateFontHeights(bool relayout);
    /// Measures the fonts again and requests a layout, which repaints everything.
    void OnStyleChanged();

    /// The height of a caption band, the grid's or a split's, for a font with this line height.
    int CaptionHeight(int lineHeight) const;
    void InvalidateCaption();
    void InvalidateGroupArea();

private:
    void Run();
    void MeasureAreas();
    void ResetButtonImageSizes();
    void PostActivationIfNeeded();

    Grid& grid_;
    /// The client rectangle that was last laid out; none before the first layout.
    std::optional<RECT> client_;
    bool requested_ = true;
    bool running_ = false;
    bool anotherPassWanted_ = false;
    bool sizePosted_ = false;
    bool held_ = false;
    /// A WM_SIZE was held: its layout, the grid's scroll bars included, is still to run.
    bool sizePending_ = false;
    bool activationPosted_ = false;
};

}  // namespace vtl
