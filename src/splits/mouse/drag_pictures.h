#pragma once

#include <optional>

#include "framework/win32/gdi.h"
#include "splits/mouse/drag_sprite.h"

namespace vtl {

class Split;

/// The headings of the visible positions from `first` to `last`, side by side and as they look unselected.
GdiObject<HBITMAP> CreateHeadingDragImage(Split& split, int first, int last);

/// An upright edge of a heading, at which dragged columns would be put.
struct DropPlace {
    int x = 0;
    int top = 0;
    int height = 0;

    bool operator==(const DropPlace&) const = default;
};

/// What a column drag draws over the screen: the picture at the pointer and, beneath it, the arrows that mark the drop.
/// Points are in the client coordinates of the window.
class DragPictures {
public:
    DragPictures(HWND window, GdiObject<HBITMAP> image, POINT pointer, bool rightToLeft);

    /// Draws the picture at the pointer, even where it is already.
    void MoveTo(POINT pointer);
    /// Moves the picture along with the pointer. A pointer at rest costs nothing, however often it is reported.
    void Follow(POINT pointer);
    /// Without a place there is no marker. True when the marker has changed.
    bool MarkPlace(const std::optional<DropPlace>& place);
    void RedrawMarker();

    /// Takes both off the screen. `Resume` brings the picture back, over whatever has been painted meanwhile.
    void Erase();
    void Resume();

private:
    POINT OnScreen(POINT point) const;
    void RemoveMarker();
    void CreateMarker(const DropPlace& place);

    HWND window_;
    DragSprite picture_;
    std::optional<DragSprite> marker_;
    std::optional<DropPlace> place_;
};

}  // namespace vtl
