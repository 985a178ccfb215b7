#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// Holds the picture object of a picture property. With `own`, a picture that was made destroys its handle.
class PictureHolder {
public:
    /// The extent is in HIMETRIC.
    [[nodiscard]] HRESULT CreateFromMetafile(HMETAFILE metafile, SIZE extent, bool own);
    [[nodiscard]] HRESULT CreateFromBitmap(HBITMAP bitmap, HPALETTE palette, bool own);
    [[nodiscard]] HRESULT CreateFromIcon(HICON icon, bool own);
    /// Null empties the holder, and so does an object that is no picture, which fails.
    [[nodiscard]] HRESULT Attach(IUnknown* picture);

    /// E_FAIL when nothing is held.
    [[nodiscard]] HRESULT QueryPictureDisp(IPictureDisp** out) const;
    /// Uncounted; null when nothing is held.
    IPicture* Get() const { return picture_.Get(); }

private:
    HRESULT Create(PICTDESC description, bool own);

    InterfacePtr<IPicture> picture_;
};

}  // namespace vtl
