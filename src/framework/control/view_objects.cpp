// The interfaces through which a container gets a control's picture: its view, its data and their cache.

#include "framework/control/control_interfaces.h"
#include "framework/win32/global_memory.h"

namespace vtl {

// Only the content aspect is drawn here, by `owner_`; other aspects go to the handler with their
// arguments unchanged. For content, `windowBounds`, the device arguments and the `goOn` callback
// are not used, so a container cannot break off the drawing through the callback.
HRESULT CtViewObject::Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDC, HDC dc,
                           LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* goOn)(ULONG_PTR),
                           ULONG_PTR goOnArgument) {
    if (aspect != DVASPECT_CONTENT) {
        return handler_.Call(&IViewObject::Draw, aspect, index, aspectInfo, device, targetDC, dc, bounds, windowBounds,
                             goOn, goOnArgument);
    }
    if (!dc || !bounds) return E_INVALIDARG;
    const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
    // The context itself is asked, so a metafile is recognised even when the container passes no
    // `windowBounds`.
    const bool toMetafile = GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
    return Run([&] { return toMetafile ? owner_.DrawToMetafileDC(dc, area) : owner_.Draw(dc, area); });
}

HRESULT CtViewObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    return handler_.Call(&IViewObject::SetAdvise, aspects, flags, sink);
}

HRESULT CtViewObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    return handler_.Call(&IViewObject::GetAdvise, aspects, flags, sink);
}

HRESULT CtViewObject::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) {
    return aspect == DVASPECT_CONTENT ? Answer(size, owner_.GetExtent()) : E_FAIL;
}

// The holder exists only once `DAdvise` has created it; before that there is nobody to tell.
// Unless the flags forbid it, the holder fetches the data through `this`, so `GetData` can run
// inside this call.
void CtDataObject::SendOnDataChange(DWORD flags) {
    if (adviseHolder_) adviseHolder_->SendOnDataChange(this, 0, flags);
}

HRESULT CtDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    VTL_RETURN_IF_FAILED(Answer(medium, {}));
    VTL_RETURN_IF_FAILED(QueryGetData(format));
    return Run([&] {
        GlobalMemory memory(sizeof(METAFILEPICT));
        OwnedMetafile metafile = owner_.DrawToMetafile();
        if (!metafile) return E_OUTOFMEMORY;
        const SIZE extent = owner_.GetExtent();
        // MM_ANISOTROPIC extents count in hundredths of a millimetre, so `GetExtent` has to answer
        // in that unit. From here the metafile handle has no owner until the medium takes it; with
        // the block allocated beforehand, that allocation cannot fail in between and leak the
        // handle.
        const METAFILEPICT picture{MM_ANISOTROPIC, extent.cx, extent.cy, metafile.Detach()};
        std::memcpy(GlobalView(memory.Get()).Bytes().data(), &picture, sizeof picture);
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = memory.Detach();
        return S_OK;
    });
}

// `ptd` and `lindex` are not compared, so a format that names a target device is accepted and gets
// the same picture.
HRESULT CtDataObject::QueryGetData(FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    const bool offered =
        format->cfFormat == CF_METAFILEPICT && format->dwAspect == DVASPECT_CONTENT && format->tymed == TYMED_MFPICT;
    return offered ? S_OK : DV_E_FORMATETC;
}

HRESULT CtDataObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
    if (!canonical) return E_INVALIDARG;
    VTL_RETURN_IF_FAILED(QueryGetData(format));
    *canonical = *format;
    // The device is cleared in the copy alone, and its former value picks the answer: S_OK if
    // there was one to drop, otherwise the code for an unchanged format.
    return std::exchange(canonical->ptd, nullptr) ? S_OK : DATA_S_SAMEFORMATETC;
}

HRESULT CtDataObject::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    if (!format || !sink || !cookie) return E_INVALIDARG;
    // The holder is made for the first connection and then kept, so `DUnadvise` and `EnumDAdvise`
    // must cope with its absence.
    if (!adviseHolder_) VTL_RETURN_IF_FAILED(CreateDataAdviseHolder(adviseHolder_.Put()));
    return adviseHolder_->Advise(this, format, flags, sink, cookie);
}

HRESULT CtDataObject::DUnadvise(DWORD cookie) {
    return adviseHolder_ ? adviseHolder_->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT CtDataObject::EnumDAdvise(IEnumSTATDATA** connections) {
    VTL_RETURN_IF_FAILED(Answer(connections, nullptr));
    return adviseHolder_ ? adviseHolder_->EnumAdvise(connections) : E_FAIL;
}

// Nothing is cached in this class: this method and the four below pass their arguments to the
// handler and return its result.
HRESULT CtOleCache::Cache(FORMATETC* format, DWORD flags, DWORD* cookie) {
    return handler_.Call(&IOleCache::Cache, format, flags, cookie);
}

HRESULT CtOleCache::Uncache(DWORD cookie) { return handler_.Call(&IOleCache::Uncache, cookie); }

HRESULT CtOleCache::EnumCache(IEnumSTATDATA** entries) { return handler_.Call(&IOleCache::EnumCache, entries); }

HRESULT CtOleCache::InitCache(IDataObject* data) { return handler_.Call(&IOleCache::InitCache, data); }

HRESULT CtOleCache::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    return handler_.Call(&IOleCache::SetData, format, medium, release);
}

}  // namespace vtl
