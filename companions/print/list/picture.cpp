/*
 * Copies a bitmap's pixels out of a picture object, so that they can be stretched onto a device
 * context without the object or its handle.
 */
#include "companions/print/list/picture.h"

#include "companions/print/twips.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/rect.h"
#include "framework/win32/variant.h"

namespace vtl {
namespace {

constexpr WORD BitsPerPixel = 32;

// A COLORREF has red in its lowest byte and a 32-bit DIB pixel has blue there: red is 0x0000FF in
// the one and 0xFF0000 in the other.
std::uint32_t PixelOf(COLORREF color) { return RGB(GetBValue(color), GetGValue(color), GetRValue(color)); }

}  // namespace

std::shared_ptr<const Picture> Picture::From(const VARIANT& value) {
    const auto source = Query<IPicture>(ObjectOf(value));
    OLE_HANDLE handle = 0;
    if (!source || FAILED(source->get_Handle(&handle))) return nullptr;
    const auto bitmap = static_cast<HBITMAP>(LongToHandle(static_cast<LONG>(handle)));
    BITMAP info{};
    if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info)) return nullptr;

    auto picture = std::make_shared<Picture>();
    // The positive height asks for the bottom row first, which makes the first pixel the
    // bottom-left one. Rows of 32-bit pixels need no padding, so width times height is the exact
    // size.
    picture->format_.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, info.bmHeight, 1, BitsPerPixel, BI_RGB};
    picture->pixels_.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    const WindowDC screen(nullptr);
    const bool read =
        !picture->pixels_.empty() &&
        GetDIBits(screen.Get(), bitmap, 0, info.bmHeight, picture->pixels_.data(), &picture->format_, DIB_RGB_COLORS);
    return read ? picture : nullptr;
}

SIZE Picture::Size() const {
    return {format_.bmiHeader.biWidth * TwipsPerPicturePixel, format_.bmiHeader.biHeight * TwipsPerPicturePixel};
}

void Picture::Draw(HDC dc, const RECT& place, std::optional<COLORREF> backdrop) const {
    std::vector<std::uint32_t> pixels = pixels_;
    // The colour to replace is taken from pixels_ and not from the copy, whose first element
    // changes at the first replacement and would then match nothing more.
    if (backdrop) std::ranges::replace(pixels, pixels_.front(), PixelOf(*backdrop));
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, place.left, place.top, Width(place), Height(place), 0, 0, format_.bmiHeader.biWidth,
                  format_.bmiHeader.biHeight, pixels.data(), &format_, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace vtl
