#pragma once

#include <initializer_list>

#include <commctrl.h>

#include "framework/win32/unique_handle.h"

namespace vtl {
namespace detail {
inline void CloseImageList(HIMAGELIST list) { ImageList_Destroy(list); }
}  // namespace detail

/// Owns an image list.
using OwnedImageList = UniqueHandle<HIMAGELIST, detail::CloseImageList>;

/// An image list made from bitmaps of the language's module when it has them all, else of the server's, each cut into
/// images `width` pixels wide (the whole bitmap when 0). The top-left pixel of each bitmap has its transparent colour.
/// Null when a bitmap is missing.
OwnedImageList LoadMaskedImages(std::initializer_list<WORD> bitmaps, int width = 0);

}  // namespace vtl
