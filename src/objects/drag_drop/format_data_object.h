#pragma once

#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/storage_medium.h"

namespace vtl {

/// What a control gives OLE when it is the source of a drag. It takes and offers nothing but CF_TEXT in global memory,
/// and while it is empty it succeeds in giving TYMED_NULL.
class FormatDataObject final : public ComObject<IDataObject> {
public:
    void Clear() { text_ = {}; }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    LiveObject live_;
    StorageMedium text_;
};

}  // namespace vtl
