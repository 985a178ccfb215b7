#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/win32/com_object.h"
#include "support/container/hosted_control.h"

namespace vtl::test {

/// What another program drags: a block of bytes for each clipboard format.
class ForeignData : public ComObject<IDataObject> {
public:
    explicit ForeignData(std::map<CLIPFORMAT, std::string> blocks) : blocks_(std::move(blocks)) {}

    bool failsToDeliver = false;
    /// Its list of formats never ends: after its own it offers bitmaps for ever.
    bool offersEndlessly = false;
    /// So many bitmaps come before its own formats.
    int bitmapsFirst = 0;
    /// What its enumerators were asked: the calls of Next, and the formats that they handed out.
    int formatRequests = 0;
    long formatsHandedOut = 0;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::map<CLIPFORMAT, std::string> blocks_;
};

InterfacePtr<ForeignData> ForeignText(std::string text);
InterfacePtr<ForeignData> ForeignFiles(const std::vector<std::string>& paths);

/// What OLE has on record for the control's window; null for none.
InterfacePtr<IDropTarget> DropTargetOf(const HostedControl& control);

/// Drops the data on the control as OLE does, at a point inside it, offering a copy or a move. Answers what the drop
/// target answered, or E_UNEXPECTED when the control's window has none.
HRESULT DropOn(const HostedControl& control, IDataObject& data);

}  // namespace vtl::test
