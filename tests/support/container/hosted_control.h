#pragma once

#include "support/container/control_site.h"
#include "support/container/event_recorder.h"
#include "support/container/form.h"
#include "support/container/property_watcher.h"
#include "support/container/saved_state.h"

namespace vtl::test {

/// A control on a form, known only through COM. `Open` does what a container usually does; the single steps serve
/// those that do it in another order. Every step throws `ScriptError` when the control fails it.
class HostedControl : public ScriptObject {
public:
    HostedControl(Form& form, InterfacePtr<IUnknown> control, SiteOptions options = {});
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;
    ~HostedControl() { Close(); }

    /// Sites, initialises, connects and shows a new control.
    void Open();
    /// The same for a control that was saved: `state` is bytes, a storage or a bag.
    template <class State>
    void Open(State&& state) {
        Site();
        Require(LoadFrom(Unknown(), state), "loading the control");
        Connect();
        Show();
    }

    void Site();
    void InitNew();
    /// Advises `events` and `properties`.
    void Connect();
    /// Gives the control its extent and activates it in place.
    void Show();
    /// Makes the control UI-active, which gives it the focus.
    void Focus() { Require(DoVerb(OLEIVERB_UIACTIVATE), "activating the control"); }
    /// Closes, unsites and releases the control. A handler of one of its events may do this.
    void Close();
    /// Drops the container's references without telling the control, as a careless container does.
    void Abandon();

    HRESULT DoVerb(LONG verb);
    void Move(const RECT& position);
    /// Changes an ambient property and tells the control.
    void SetAmbient(DISPID ambient, Variant value);

    IUnknown* Unknown() const { return control_.Get(); }
    template <class Interface>
    InterfacePtr<Interface> As() const {
        return control_.As<Interface>();
    }
    /// Null while the control has no window.
    HWND Window() const;

    const InterfacePtr<ControlSite> site;
    const InterfacePtr<PropertyWatcher> properties = MakeCom<PropertyWatcher>();
    EventRecorder events;

private:
    void SetExtent();

    Form& form_;
    InterfacePtr<IUnknown> control_;
    std::optional<Connection> propertyConnection_;
};

}  // namespace vtl::test
