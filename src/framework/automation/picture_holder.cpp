#include "framework/automation/picture_holder.h"

namespace vtl {

HRESULT PictureHolder::CreateFromMetafile(HMETAFILE metafile, SIZE extent, bool own) {
    PICTDESC description{.picType = PICTYPE_METAFILE};
    description.wmf = {metafile, extent.cx, extent.cy};
    return Create(description, own);
}

HRESULT PictureHolder::CreateFromBitmap(HBITMAP bitmap, HPALETTE palette, bool own) {
    PICTDESC description{.picType = PICTYPE_BITMAP};
    description.bmp = {bitmap, palette};
    return Create(description, own);
}

HRESULT PictureHolder::CreateFromIcon(HICON icon, bool own) {
    PICTDESC description{.picType = PICTYPE_ICON};
    description.icon = {icon};
    return Create(description, own);
}

HRESULT PictureHolder::Attach(IUnknown* picture) {
    picture_.Clear();
    return picture ? picture->QueryInterface(IID_IPicture, picture_.PutVoid()) : S_OK;
}

HRESULT PictureHolder::QueryPictureDisp(IPictureDisp** out) const {
    return picture_ ? picture_->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(out)) : E_FAIL;
}

HRESULT PictureHolder::Create(PICTDESC description, bool own) {
    description.cbSizeofstruct = sizeof description;
    return OleCreatePictureIndirect(&description, IID_IPicture, own, picture_.PutVoid());
}

}  // namespace vtl
