/*
 * Takes one control through its life in a container, from siting to release. The constructor ties
 * site, form and control together, and `Abandon` undoes those ties; `Close` first tells the
 * control and then leaves the rest to `Abandon`. The control's position lives in the site's
 * options, which activation, moving and sizing share.
 */
#include "support/container/hosted_control.h"

#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"

namespace vtl::test {
namespace {

constexpr int HimetricPerInch = 2540;

}  // namespace

HostedControl::HostedControl(Form& form, InterfacePtr<IUnknown> control, SiteOptions options)
    : ScriptObject(control.Get()),
      site(MakeCom<ControlSite>(form, std::move(options))),
      form_(form),
      control_(control.As<IUnknown>()) {
    // An object without IOleObject is refused here, before the site or the form refers to it.
    Require(As<IOleObject>() ? S_OK : E_NOINTERFACE, "hosting an object");
    site->control = Unknown();
    form_.AddControl(Unknown());
}

void HostedControl::Open() {
    Site();
    InitNew();
    Connect();
    Show();
}

void HostedControl::Site() { Require(As<IOleObject>()->SetClientSite(site.Get()), "siting the control"); }

void HostedControl::InitNew() { Require(As<IPersistStreamInit>()->InitNew(), "initialising the control"); }

void HostedControl::Connect() {
    propertyConnection_.emplace(Unknown(), IID_IPropertyNotifySink, properties->Unknown());
    events.Connect(Unknown());
}

void HostedControl::Show() {
    if (site->options.givesExtent) SetExtent();
    Require(DoVerb(OLEIVERB_INPLACEACTIVATE), "showing the control");
}

void HostedControl::Close() {
    const auto object = As<IOleObject>();
    if (!object) return;
    // Disconnecting first keeps the recorder from hearing events that the control fires while it
    // closes.
    events.Disconnect();
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    Abandon();
}

void HostedControl::Abandon() {
    events.Disconnect();
    propertyConnection_.reset();
    // The comparison goes through IUnknown, since COM promises one fixed pointer per object only
    // for that interface.
    if (Query<IUnknown>(form_.ActiveObject()) == control_) form_.Frame()->SetActiveObject(nullptr, nullptr);
    form_.RemoveControl(Unknown());
    site->control = nullptr;
    site->Detach();
    Attach(nullptr);
    control_.Clear();
}

HRESULT HostedControl::DoVerb(LONG verb) {
    return As<IOleObject>()->DoVerb(verb, nullptr, site.Get(), 0, form_.Window(), &site->options.position);
}

void HostedControl::Move(const RECT& position) {
    // The new position is stored first because `SetExtent` reads it from there.
    site->options.position = position;
    if (site->options.givesExtent) SetExtent();
    site->Place();
}

void HostedControl::SetAmbient(DISPID ambient, Variant value) {
    // The value is in place before the notification, so a control that asks for it during the call
    // finds the new one.
    site->ambients[ambient] = std::move(value);
    Require(As<IOleControl>()->OnAmbientPropertyChange(ambient), "changing an ambient property");
}

HWND HostedControl::Window() const {
    HWND window = nullptr;
    if (const auto object = As<IOleInPlaceObject>()) object->GetWindow(&window);
    return window;
}

void HostedControl::SetExtent() {
    const WindowDC screen(nullptr);
    // Converts pixels to HIMETRIC, the unit of SetExtent: at 96 pixels per inch, a width of 192
    // becomes 192 * 2540 / 96 = 5080.
    SIZEL extent{MulDiv(Width(site->options.position), HimetricPerInch, GetDeviceCaps(screen.Get(), LOGPIXELSX)),
                 MulDiv(Height(site->options.position), HimetricPerInch, GetDeviceCaps(screen.Get(), LOGPIXELSY))};
    Require(As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent), "sizing the control");
}

}  // namespace vtl::test
