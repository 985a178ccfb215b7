#pragma once

#include <map>

#include "framework/win32/com_object.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {

/// What another program drags: a block of bytes for each clipboard format.
class ForeignData : public ComObject<IDataObject> {
public:
    explicit ForeignData(std::map<CLIPFORMAT, std::string> blocks) : blocks_(std::move(blocks)) {}

    bool failsToDeliver = false;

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

/// Two combos on one form.
class DragFixture : public ControlHost {
public:
    explicit DragFixture(OLEDropModeConstants dropMode = vnlOLEDropManual);

    /// On the screen, that many pixels right of and below the corner of the target's client area.
    POINTL InTarget(LONG x = 8, LONG y = 8) const;
    /// Plays OLE's part in a drop on the target, and leaves the result in `effect`.
    HRESULT Drop(IDataObject& data, DWORD keys, DWORD& effect) const;
    /// The `DataObject` that a manual target is given, or that the source fills.
    ScriptObject Received(IDataObject& data);
    ScriptObject Offered();

    enum class Ending { Drop, Escape };
    /// Calls the source's `OLEDrag` with the button held over the target, and ends the drag at the second feedback.
    Outcome Drag(Ending ending = Ending::Drop);
    /// Presses the left button at a point of the screen and lets the system deliver the rest of the gesture, which
    /// moves the pointer to the target and releases the button there.
    void DragWithPointer(POINT start);

    bool Logged(std::string_view part) const { return log.find(part) != std::string::npos; }

    HostedControl source;
    HostedControl target;
    /// The drag events of both in order, each OLEDragOver with its state.
    std::string log;
};

}  // namespace vtl::test
