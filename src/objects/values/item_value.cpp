/*
 * Converts between automation values and the cells in which the grid keeps texts and pictures.
 * Pictures travel as byte records: reading one builds a new picture object, and storing one copies
 * the bitmap's bits, so the cell does not depend on the caller's picture object.
 */
#include "objects/values/item_value.h"

#include "framework/automation/coercion.h"
#include "framework/automation/picture_holder.h"
#include "framework/graphics/bitmap_record.h"
#include "framework/win32/guard.h"
#include "resources/errors.h"

namespace vtl {

namespace {

/// A picture object saves a 32-bit bitmap in a form that not every system loads again. Null on failure.
GdiObject<HBITMAP> CopyAs24Bits(const DeviceBitmap& source) {
    constexpr WORD BitsPerPixel = 24;
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = source.size.cx,
                                    .biHeight = source.size.cy,
                                    .biPlanes = 1,
                                    .biBitCount = BitsPerPixel}};
    const WindowDC screen(nullptr);
    void* bits = nullptr;
    GdiObject<HBITMAP> copy(CreateDIBSection(screen.Get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    // GetDIBits writes straight into the memory of the new section, which belongs to `copy`. Both
    // calls use the same `format`, so the rows fit without any conversion of their layout.
    if (!copy || !GetDIBits(screen.Get(), source.bitmap.Get(), 0, source.size.cy, bits, &format, DIB_RGB_COLORS)) {
        return {};
    }
    return copy;
}

Variant RecordToPicture(std::span<const std::uint8_t> record) {
    auto device = RecordToBitmap(record);
    if (!device) return {};
    // A bitmap with a palette is passed on unchanged. If the 24-bit copy fails, the original
    // bitmap is used, so the picture is not lost.
    if (!device->palette) {
        if (auto copy = CopyAs24Bits(*device)) device->bitmap = std::move(copy);
    }
    PictureHolder picture;
    if (FAILED(picture.CreateFromBitmap(device->bitmap.Get(), device->palette.Get(), true))) return {};
    // The handles are let go only after the picture has taken them over. On the failure path
    // above, `device` still owns both and frees them.
    std::ignore = device->bitmap.Detach();
    std::ignore = device->palette.Detach();
    return Query<IDispatch>(picture.Get()).Get();
}

HRESULT PictureToItemValue(IPicture& picture, CellText& item) {
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE bitmap = 0;
    OLE_HANDLE palette = 0;
    VTL_RETURN_IF_FAILED(picture.get_Type(&type));
    if (type != PICTYPE_BITMAP) return CTL_E_INVALIDPICTURE;
    VTL_RETURN_IF_FAILED(picture.get_Handle(&bitmap));
    // A picture that cannot tell its palette is still accepted, as one without a palette.
    if (FAILED(picture.get_hPal(&palette))) palette = 0;

    // OLE_HANDLE has 32 bits even in a 64-bit process. LongToHandle extends the sign, which
    // restores a handle whose top bit is set.
    const BitmapRecord record = BitmapToRecord(static_cast<HBITMAP>(LongToHandle(static_cast<LONG>(bitmap))),
                                               static_cast<HPALETTE>(LongToHandle(static_cast<LONG>(palette))));
    if (record.empty()) return error::BitmapTooLarge;
    item = CellText(record.data(), record.size(), CellKind::Picture);
    return S_OK;
}

}  // namespace

Variant ItemValueToVariant(const CellText& item) {
    if (item.IsText()) return item.GetText();
    return item.IsPicture() ? RecordToPicture(item.Bytes()) : Variant();
}

HRESULT VariantToItemValue(const VARIANT& value, CellText& item) {
    // Pictures are tried before text, because the conversion to a string below could not keep
    // their bits.
    if (const auto picture = Query<IPicture>(ObjectOf(value))) return PictureToItemValue(*picture, item);
    Variant text;
    VTL_RETURN_IF_FAILED(CoerceVariant(text, value, VT_BSTR));
    item = CellText::FromText(TextOf(text));
    return S_OK;
}

}  // namespace vtl
