#pragma once

#include <map>
#include <optional>

#include "support/container/format_service.h"
#include "support/container/script.h"
#include "support/container/simple_dispatch.h"

namespace vtl::test {

class Form;

/// What kind of container a control finds itself in.
struct SiteOptions {
    /// In the form's client coordinates.
    RECT position{10, 10, 410, 310};
    std::string name = "Control1";
    bool designMode = false;
    bool hasAmbients = true;
    bool hasFormatService = true;
    bool hostsInPlace = true;
    /// Without this TransformCoords is not implemented, which leaves the control with pixels.
    bool usesTwips = true;
    /// Without this the control is shown without being sized first, as some containers do.
    bool givesExtent = true;
    /// Without this the site hears a control's OnPosRectChange and leaves it where it is.
    bool grantsPlace = true;
    /// With this the site takes Tab in TranslateAccelerator and moves the focus as the dialog manager would.
    bool takesTab = false;
};

/// The container's side of one control.
class ControlSite : public ComObject<IOleClientSite, WithBases<IOleInPlaceSite, IOleWindow>, IOleControlSite,
                                     SimpleDispatch, HostObjects> {
public:
    ControlSite(Form& form, SiteOptions options);

    /// The control may keep its site for longer than the form lasts.
    void Detach() { form_ = nullptr; }
    /// Gives the control `options.position`, as the container does when it moves the control.
    void Place();

    SiteOptions options;
    std::optional<RECT> clip;
    std::map<DISPID, Variant> ambients;
    /// The notifications that the control has given, by method name.
    std::vector<std::string> calls;
    /// Makes the method of that name fail.
    std::map<std::string, HRESULT> failures;

    STDMETHODIMP SaveObject() override { return Record("SaveObject"); }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override { return Record("ShowObject"); }
    STDMETHODIMP OnShowWindow(BOOL) override { return Record("OnShowWindow"); }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return ResultOf("CanInPlaceActivate"); }
    STDMETHODIMP OnInPlaceActivate() override { return Record("OnInPlaceActivate"); }
    STDMETHODIMP OnUIActivate() override;
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                  RECT* clipRect, OLEINPLACEFRAMEINFO* frameInfo) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return Record("OnUIDeactivate"); }
    STDMETHODIMP OnInPlaceDeactivate() override { return Record("OnInPlaceDeactivate"); }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(const RECT* position) override;

    STDMETHODIMP OnControlInfoChanged() override { return Record("OnControlInfoChanged"); }
    STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
    STDMETHODIMP GetExtendedControl(IDispatch** extender) override;
    STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
    STDMETHODIMP TranslateAccelerator(MSG* message, DWORD modifiers) override;
    STDMETHODIMP OnFocus(BOOL gotFocus) override { return Record(gotFocus ? "OnFocus" : "OnFocusLost"); }
    STDMETHODIMP ShowPropertyFrame() override { return Record("ShowPropertyFrame"); }

    STDMETHODIMP Invoke(DISPID ambient, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* value, EXCEPINFO*, UINT*) override;
    STDMETHODIMP GetHostObject(REFIID iid, void** object, DWORD) override;

    /// Uncounted; whoever hosts the control sets and clears it.
    IUnknown* control = nullptr;

private:
    void* FindInterface(REFIID iid) override;
    HRESULT ResultOf(const std::string& method) const;
    HRESULT Record(const std::string& method);
    RECT ClipRect() const;

    Form* form_;
};

}  // namespace vtl::test
