#pragma once

#include <array>

#include "grid/api/options.h"
#include "grid/paint/grid_bitmaps.h"

namespace vtl {

/// The images that belong to one grid.
class GridImages {
public:
    /// The button of a column that has none of its own: the system's drop-down arrow.
    ButtonBitmap& GetDefaultButtonImage(bool filterBar);
    void SetButtonHeight(int availableHeight);
    /// The owner's picture for the record selectors; null for a kind that does not exist.
    BitmapSlot* FindSelectorSlot(SelectorPicture kind);

private:
    ButtonBitmap defaultCellButton_;
    ButtonBitmap defaultFilterButton_;
    std::array<BitmapSlot, static_cast<int>(SelectorPicture::FilterBarSelector)> selectorSlots_;
};

}  // namespace vtl
