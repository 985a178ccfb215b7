#pragma once

#include <array>

#include "framework/win32/unique_handle.h"
#include "grid/api/options.h"
#include "grid/paint/grid_bitmaps.h"
#include "resources/resource_ids.h"

namespace vtl {

/// One of the module's bitmaps, drawn in black, in a colour of the owner's choice.
class TintedBitmap {
public:
    explicit TintedBitmap(std::uint16_t id) : id_(id) {}

    /// Loaded when first asked for.
    const BitmapSlot& Image();
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);

private:
    std::uint16_t id_;
    COLORREF color_ = 0;
    BitmapSlot image_;
};

/// The images that belong to one grid.
class GridImages {
public:
    /// The button of a column that has none of its own: the system's drop-down arrow.
    ButtonBitmap& GetDefaultButtonImage(bool filterBar);
    void SetButtonHeight(int availableHeight);
    /// The owner's picture for the record selectors; null for a kind that does not exist.
    BitmapSlot* FindSelectorSlot(SelectorPicture kind);

    /// The plus box of a collapsed group and the minus box of an expanded one.
    TintedBitmap expandGlyph{bitmap_id::GroupCollapsed};
    TintedBitmap collapseGlyph{bitmap_id::GroupExpanded};
    OwnedIcon mouseIcon;
    PictureBitmaps pictures;

private:
    ButtonBitmap defaultCellButton_;
    ButtonBitmap defaultFilterButton_;
    std::array<BitmapSlot, static_cast<int>(SelectorPicture::FilterBarSelector)> selectorSlots_;
};

}  // namespace vtl
