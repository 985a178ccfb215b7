#include "design/masked_images.h"

#include "framework/server/resource_module.h"
#include "framework/server/server_module.h"
#include "framework/win32/gdi.h"

namespace vtl {
namespace {

COLORREF CornerColor(HBITMAP bitmap) {
    const OwnedDC memory(CreateCompatibleDC(nullptr));
    const SelectedObject selected(memory.Get(), bitmap);
    return GetPixel(memory.Get(), 0, 0);
}

OwnedImageList LoadImagesFrom(HMODULE module, std::initializer_list<WORD> bitmaps, int width) {
    OwnedImageList list;
    for (const WORD id : bitmaps) {
        const GdiObject<HBITMAP> bitmap(LoadBitmapA(module, MAKEINTRESOURCEA(id)));
        BITMAP size{};
        if (!bitmap || !GetObjectA(bitmap.Get(), sizeof size, &size)) return {};
        // The list takes the size of the first bitmap; 16 colours are all that the pictures use.
        if (!list)
            list = OwnedImageList(ImageList_Create(width ? width : size.bmWidth, size.bmHeight, ILC_COLOR4 | ILC_MASK,
                                                   static_cast<int>(bitmaps.size()), 0));
        if (!list || ImageList_AddMasked(list.Get(), bitmap.Get(), CornerColor(bitmap.Get())) < 0) return {};
    }
    return list;
}

}  // namespace

OwnedImageList LoadMaskedImages(std::initializer_list<WORD> bitmaps, int width) {
    // The pictures of one list come from one module, as they must have one size.
    if (const HMODULE language = ResourceModule(); language != ServerModule()) {
        if (auto list = LoadImagesFrom(language, bitmaps, width)) return list;
    }
    return LoadImagesFrom(ServerModule(), bitmaps, width);
}

}  // namespace vtl
