/*
 * Finds the other controls on a form and works out what each is called. The walk goes from the
 * control's client site to its container, asks every enumerated object for one interface and
 * leaves out the control itself. Names come from an automation "Name" property, read either from
 * the object or from the extender that its site supplies. A step that fails yields an empty list
 * or an empty name, so a caller sees no error code.
 */
#include "controls/properties/container_controls.h"

#include "framework/automation/coercion.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/control/control_base.h"

namespace vtl {
namespace {

InterfacePtr<IEnumUnknown> EnumObjectsOf(IOleClientSite* site) {
    InterfacePtr<IOleContainer> container;
    InterfacePtr<IEnumUnknown> objects;
    if (!site || FAILED(site->GetContainer(container.Put())) || !container) return nullptr;
    return SUCCEEDED(container->EnumObjects(OLECONTF_EMBEDDINGS | OLECONTF_OTHERS, objects.Put())) ? objects : nullptr;
}

/// A control's name belongs to the object with which its container extends it.
RcString NameOnForm(IUnknown& control) {
    const auto object = Query<IOleObject>(&control);
    InterfacePtr<IOleClientSite> clientSite;
    if (!object || FAILED(object->GetClientSite(clientSite.Put()))) return {};

    const auto site = clientSite.As<IOleControlSite>();
    InterfacePtr<IDispatch> extender;
    return site && SUCCEEDED(site->GetExtendedControl(extender.Put())) ? GetDispatchName(extender.Get()) : RcString();
}

}  // namespace

std::vector<ContainerControl> EnumContainerControls(ControlBase& control, REFIID iid) {
    const auto objects = EnumObjectsOf(control.Site().ClientSite().Get());
    if (!objects) return {};

    // Asked for with the same `iid` as the candidates, so that the loop compares like with like;
    // the address of `control` itself may differ from its pointer for that interface.
    const auto own = Query<IUnknown>(&control, iid);
    std::vector<ContainerControl> found;
    for (InterfacePtr<IUnknown> object; objects->Next(1, object.Put(), nullptr) == S_OK && object;) {
        const auto offered = object.As<IUnknown>(iid);
        if (offered && offered != own) found.push_back({NameOnForm(*object), offered});
    }
    return found;
}

RcString GetDispatchName(IDispatch* object) {
    Variant name;
    if (FAILED(dispatch::GetDispatchName(object, name)) || FAILED(CoerceVariant(name, name, VT_BSTR))) return {};
    return TextOf(name);
}

RcString GetControlName(IUnknown& control) {
    RcString name = GetDispatchName(Query<IDispatch>(&control).Get());
    return name.IsEmpty() ? NameOnForm(control) : name;
}

}  // namespace vtl
