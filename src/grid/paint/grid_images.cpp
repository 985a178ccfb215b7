/*
 * Loads a grid's stock images when they are first asked for and keeps them in slots. An empty slot
 * means that loading is still to be done, which is how a change of tint takes effect.
 */
#include "grid/paint/grid_images.h"

#include "grid/window/grid_resources.h"

namespace vtl {
namespace {

// The system's OBM_DNARROW and OBM_DNARROWD, which its headers declare only on request.
constexpr WORD DownArrowBitmap = 32752;
constexpr WORD PressedDownArrowBitmap = 32742;

}  // namespace

const BitmapSlot& TintedBitmap::Image() {
    if (image_.IsEmpty()) {
        image_.SetBitmap(LoadBitmapA(Resources().module, MAKEINTRESOURCEA(id_)));
        RecolorBitmap(image_.Bitmap(), RGB(0, 0, 0), color_);
    }
    return image_;
}

void TintedBitmap::SetColor(COLORREF color) {
    // Tinting replaces the black in the loaded bitmap itself, so another colour needs a fresh copy
    // from the module.
    if (std::exchange(color_, color) != color) image_.SetBitmap(nullptr);
}

ButtonBitmap& GridImages::GetDefaultButtonImage(bool filterBar) {
    ButtonBitmap& button = filterBar ? defaultFilterButton_ : defaultCellButton_;
    // Only the normal image is tested: one set through the returned reference stays, and so does
    // its pressed partner.
    if (!button.NormalBitmap()) {
        button.SetNormalBitmap(LoadBitmapA(nullptr, MAKEINTRESOURCEA(DownArrowBitmap)));
        button.SetPressedBitmap(LoadBitmapA(nullptr, MAKEINTRESOURCEA(PressedDownArrowBitmap)));
    }
    return button;
}

void GridImages::SetButtonHeight(int availableHeight) {
    defaultCellButton_.SetAvailableHeight(availableHeight);
    defaultFilterButton_.SetAvailableHeight(availableHeight);
}

BitmapSlot* GridImages::FindSelectorSlot(SelectorPicture kind) {
    if (kind < SelectorPicture::CurrentRowMarker || kind > SelectorPicture::FilterBarSelector) return nullptr;
    // The array is as long as the last kind's value, so that kind lands on the last element.
    return &selectorSlots_[static_cast<int>(kind) - 1];
}

}  // namespace vtl
