// Which interface object answers what, and the two through which a container hears of events.

#include "framework/control/control_interfaces.h"

#include "framework/server/class_info.h"

namespace vtl {

IUnknown* ControlInterfaces::Find(REFIID iid) {
    const std::pair<const IID&, IUnknown*> offered[] = {
        {IID_IOleObject, &oleObject},
        {IID_IOleControl, &oleControl},
        // Each interface answers for those that it extends.
        {IID_IOleWindow, &inPlaceObject},
        {IID_IOleInPlaceObject, &inPlaceObject},
        {IID_IOleInPlaceActiveObject, &activeObject},
        {IID_IViewObject, &viewObject},
        {IID_IViewObject2, &viewObject},
        {IID_IDataObject, &dataObject},
        {IID_IPersist, &persistStream},
        {IID_IPersistStorage, &persistStorage},
        {IID_IPersistStream, &persistStream},
        {IID_IPersistStreamInit, &persistStream},
        {IID_IPersistPropertyBag, &persistPropertyBag},
        {IID_IPerPropertyBrowsing, &propertyBrowsing},
        {IID_IOleCache, &cache},
        {IID_ISpecifyPropertyPages, &propertyPages},
        {IID_IProvideClassInfo, &classInfo},
        {IID_IProvideClassInfo2, &classInfo},
        {IID_PageHub, &pageHub},
    };
    for (const auto& [offeredIid, object] : offered) {
        if (offeredIid == iid) return object;
    }
    return nullptr;
}

HRESULT AnswerClassId(const ControlBase& control, CLSID* classId) {
    return Answer(classId, control.GetClassInfo().GetGuid(GuidKind::Class));
}

HRESULT CtOleControl::OnAmbientPropertyChange(DISPID ambient) {
    return Run([&] { owner_.OnAmbientPropertyChange(ambient); });
}

HRESULT CtOleControl::FreezeEvents(BOOL freeze) {
    return Run([&] { owner_.Events().Freeze(freeze != FALSE); });
}

CtEventConnection::CtEventConnection(ControlBase& control)
    : ConnectionPointPart(control, control.GetClassInfo().GetGuid(GuidKind::EventInterface)),
      sinks_(control.Events()) {}

HRESULT CtEventConnection::QueryInterface(REFIID iid, void** out) {
    const HRESULT result = QuerySelf(iid, out, IID_IConnectionPoint);
    return result == E_NOINTERFACE ? owner_.QueryInterface(iid, out) : result;
}

HRESULT CtEventConnection::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    *cookie = 0;
    return Guard([&] {
        InterfacePtr<IDispatch> events;
        VTL_RETURN_IF_FAILED(sink->QueryInterface(sinkIid_, events.PutVoid()));
        *cookie = sinks_.Advise(*events);
        return S_OK;
    });
}

HRESULT CtEventConnection::Unadvise(DWORD cookie) {
    const InterfacePtr alive(&owner_);
    return Guard([&] { return sinks_.Unadvise(cookie); });
}

}  // namespace vtl
