#pragma once

#include "framework/automation/connection_point.h"
#include "framework/control/control_base.h"
#include "framework/control/default_handler.h"
#include "framework/pages/page_hub.h"
#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"

// The OLE interfaces of a control, one small object for each. They check a container's arguments and hand the work
// to the control or to its default handler.

namespace vtl {

template <class Interface>
class CtInterface : public InterfacePart<Interface, ControlBase> {
public:
    CtInterface(ControlBase& control, const DefaultHandler& handler)
        : InterfacePart<Interface, ControlBase>(control), handler_(handler) {}

protected:
    /// Runs a method's body behind the exception boundary, with the control kept alive. A body without a result
    /// answers S_OK.
    template <class Body>
    HRESULT Run(Body body) {
        const auto alive = this->owner_.KeepAlive();
        const PendingWork::Call call;
        return Guard([&]() -> HRESULT {
            PendingWork::Settle();
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                return S_OK;
            } else {
                return body();
            }
        });
    }

    const DefaultHandler& handler_;
};

/// Empties an out argument, as COM asks of a method that gives nothing, and answers `result`.
template <class Value>
HRESULT AnswerNothing(Value* out, HRESULT result) {
    if (out) *out = {};
    return result;
}

/// Stores a method's answer in its out argument.
template <class Value>
HRESULT Answer(Value* out, const std::type_identity_t<Value>& value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

/// The control's class, which several interfaces report.
HRESULT AnswerClassId(const ControlBase& control, CLSID* classId);

class CtOleObject final : public CtInterface<IOleObject> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR application, LPCOLESTR object) override;
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_FAIL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return AnswerNothing(moniker, E_FAIL); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return S_FALSE; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** data) override { return AnswerNothing(data, E_NOTIMPL); }
    STDMETHODIMP DoVerb(LONG verb, MSG* message, IOleClientSite*, LONG, HWND parent, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* classId) override { return AnswerClassId(owner_, classId); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* name) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** connections) override;
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return S_OK; }

private:
    InterfacePtr<IOleAdviseHolder> adviseHolder_;
};

class CtOleInPlaceObject final : public CtInterface<IOleInPlaceObject> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
};

class CtOleInPlaceActiveObject final : public CtInterface<IOleInPlaceActiveObject> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetWindow(HWND* window) override { return Answer(window, owner_.RealWindow()); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    /// Claims the keys that the container would otherwise take for moving between its controls.
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override;
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
};

class CtOleControl final : public CtInterface<IOleControl> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override { return Answer(info, {.cb = sizeof(CONTROLINFO)}); }
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID ambient) override;
    STDMETHODIMP FreezeEvents(BOOL freeze) override;
};

class CtViewObject final : public CtInterface<IViewObject2> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDC, HDC dc,
                      LPCRECTL bounds, LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE* goOn)(ULONG_PTR),
                      ULONG_PTR goOnArgument) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) override {
        return AnswerNothing(colors, S_FALSE);
    }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) override;
};

/// Offers one format: a metafile picture of the control.
class CtDataObject final : public CtInterface<IDataObject> {
public:
    using CtInterface::CtInterface;

    /// Tells those who have asked for it that the picture has changed.
    void SendOnDataChange(DWORD flags);

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return DV_E_FORMATETC; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
        return AnswerNothing(formats, OLE_S_USEREG);
    }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** connections) override;

private:
    InterfacePtr<IDataAdviseHolder> adviseHolder_;
};

class CtOleCache final : public CtInterface<IOleCache> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP Cache(FORMATETC* format, DWORD flags, DWORD* cookie) override;
    STDMETHODIMP Uncache(DWORD cookie) override;
    STDMETHODIMP EnumCache(IEnumSTATDATA** entries) override;
    STDMETHODIMP InitCache(IDataObject* data) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
};

class CtPersistStorage final : public CtInterface<IPersistStorage> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetClassID(CLSID* classId) override { return AnswerClassId(owner_, classId); }
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP InitNew(IStorage* storage) override;
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage* storage) override;
    STDMETHODIMP HandsOffStorage() override;
};

/// Serves as IPersistStream too, whose methods are its first.
class CtPersistStream final : public CtInterface<IPersistStreamInit> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetClassID(CLSID* classId) override { return AnswerClassId(owner_, classId); }
    STDMETHODIMP IsDirty() override {
        return Run([&] { return owner_.IsDirty() ? S_OK : S_FALSE; });
    }
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override {
        owner_.NoteContainerInitializes();
        return S_OK;
    }
};

class CtPersistPropertyBag final : public CtInterface<IPersistPropertyBag> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetClassID(CLSID* classId) override { return AnswerClassId(owner_, classId); }
    STDMETHODIMP InitNew() override {
        owner_.NoteContainerInitializes();
        return S_OK;
    }
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* errorLog) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override;
};

class CtSpecifyPropertyPages final : public CtInterface<ISpecifyPropertyPages> {
public:
    using CtInterface::CtInterface;

    /// The server's page classes that accept the control, in the order of their registration.
    STDMETHODIMP GetPages(CAUUID* pages) override;
};

class CtProvideClassInfo2 final : public CtInterface<IProvideClassInfo2> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetClassInfo(ITypeInfo** type) override;
    STDMETHODIMP GetGUID(DWORD, GUID* guid) override;
};

class CtPerPropertyBrowsing final : public CtInterface<IPerPropertyBrowsing> {
public:
    using CtInterface::CtInterface;

    STDMETHODIMP GetDisplayString(DISPID dispid, BSTR* text) override;
    STDMETHODIMP MapPropertyToPage(DISPID dispid, CLSID* page) override;
    STDMETHODIMP GetPredefinedStrings(DISPID dispid, CALPOLESTR* strings, CADWORD* cookies) override;
    STDMETHODIMP GetPredefinedValue(DISPID dispid, DWORD cookie, VARIANT* value) override;
};

/// The connection point of the control's event interface.
class CtEventConnection final : public ConnectionPointPart {
public:
    explicit CtEventConnection(ControlBase& control);

    /// Whatever else is asked for, the control answers.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;

private:
    SinkList& sinks_;
};

struct ControlInterfaces {
    /// The uncounted interface, or null.
    IUnknown* Find(REFIID iid);

    ControlBase& control;
    DefaultHandler handler{control};
    CtOleObject oleObject{control, handler};
    CtOleInPlaceObject inPlaceObject{control, handler};
    CtOleInPlaceActiveObject activeObject{control, handler};
    CtOleControl oleControl{control, handler};
    CtViewObject viewObject{control, handler};
    CtDataObject dataObject{control, handler};
    CtOleCache cache{control, handler};
    CtPersistStorage persistStorage{control, handler};
    CtPersistStream persistStream{control, handler};
    CtPersistPropertyBag persistPropertyBag{control, handler};
    CtSpecifyPropertyPages propertyPages{control, handler};
    CtProvideClassInfo2 classInfo{control, handler};
    CtPerPropertyBrowsing propertyBrowsing{control, handler};
    CtEventConnection eventConnection{control};
    PageHub pageHub{static_cast<AutoObject&>(control)};
};

}  // namespace vtl
