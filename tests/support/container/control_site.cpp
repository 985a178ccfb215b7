/*
 * Plays the container's part towards one hosted control, answering its questions from `options`,
 * `ambients` and `clip`. The notifications that are logged go through Record, which adds the
 * method's name to `calls` and then answers whatever ResultOf finds under that name in `failures`.
 * GetWindow, GetWindowContext and TransformCoords consult ResultOf without logging. The form
 * pointer turns null on Detach, so the methods that need the form test it first.
 */
#include "support/container/control_site.h"

#include <cmath>

#include "framework/win32/guard.h"
#include "support/container/form.h"

namespace vtl::test {
namespace {

// An inch is 1440 twips or 2540 himetric units, so multiplying turns himetric into twips and
// dividing turns twips into himetric.
constexpr double TwipsPerHimetric = 1440.0 / 2540.0;
constexpr long EnglishLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
// A CY counts ten-thousandths, so this is 8.25 points.
constexpr LONGLONG DefaultFontSize = 82'500;

Variant DefaultFont() {
    // A writable array, because `lpstrName` is not a pointer to const.
    wchar_t face[] = L"MS Sans Serif";
    FONTDESC description{.cbSizeofstruct = sizeof(FONTDESC), .lpstrName = face, .sWeight = FW_NORMAL};
    description.cySize.int64 = DefaultFontSize;
    InterfacePtr<IDispatch> font;
    Require(OleCreateFontIndirect(&description, IID_IFontDisp, font.PutVoid()), "making the form's font");
    return font.Get();
}

/// What the container adds to a control: here, only its name.
class Extender : public ComObject<SimpleDispatch> {
public:
    explicit Extender(std::string name) : name_(std::move(name)) {}

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        *ids = lstrcmpiW(*names, L"Name") == 0 ? DISPID_Name : DISPID_UNKNOWN;
        return *ids == DISPID_Name ? S_OK : DISP_E_UNKNOWNNAME;
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* value, EXCEPINFO*, UINT*) override {
        // The name is answered whatever kind of access the flags ask for, a put included, as long
        // as there is somewhere to write it.
        if (member != DISPID_Name || !value) return DISP_E_MEMBERNOTFOUND;
        *value = Variant(name_).Detach();
        return S_OK;
    }

private:
    std::string name_;
};

}  // namespace

ControlSite::ControlSite(Form& form, SiteOptions siteOptions) : options(std::move(siteOptions)), form_(&form) {
    // Filled once from the options: a later change to `options.name` or `options.designMode` does
    // not reach the control unless `ambients` is changed too.
    ambients = {{DISPID_AMBIENT_USERMODE, !options.designMode},
                {DISPID_AMBIENT_UIDEAD, false},
                {DISPID_AMBIENT_DISPLAYNAME, options.name},
                {DISPID_AMBIENT_LOCALEID, EnglishLocale},
                {DISPID_AMBIENT_FONT, DefaultFont()}};
}

HRESULT ControlSite::GetContainer(IOleContainer** container) {
    InterfacePtr(form_ ? form_->Container() : nullptr).CopyTo(container);
    return form_ ? S_OK : E_NOINTERFACE;
}

HRESULT ControlSite::GetWindow(HWND* window) {
    *window = form_ ? form_->Window() : nullptr;
    return form_ ? ResultOf("GetWindow") : E_FAIL;
}

HRESULT ControlSite::OnUIActivate() {
    const auto former = Query<IOleInPlaceObject>(form_ ? form_->ActiveObject() : nullptr);
    // COM promises one stable pointer per object only for IUnknown, so identity is compared
    // through that. Without the comparison, a control that activates again would be told to
    // deactivate itself.
    if (former && former.As<IUnknown>().Get() != control) former->UIDeactivate();
    return Record("OnUIActivate");
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                      RECT* clipRect, OLEINPLACEFRAMEINFO* frameInfo) {
    // A planted failure or a detached form returns here, before any of the caller's results are
    // written.
    VTL_RETURN_IF_FAILED(form_ ? ResultOf("GetWindowContext") : E_FAIL);
    // Of `frameInfo` only the caller's `cb` survives; the accelerator fields become zero, so the
    // form offers no accelerators of its own.
    InterfacePtr(form_->Frame()).CopyTo(frame);
    *document = nullptr;
    *position = options.position;
    *clipRect = ClipRect();
    *frameInfo = {.cb = frameInfo->cb, .hwndFrame = form_->Window()};
    return S_OK;
}

void ControlSite::Place() {
    const RECT clipRect = ClipRect();
    if (const auto object = Query<IOleInPlaceObject>(control)) object->SetObjectRects(&options.position, &clipRect);
}

HRESULT ControlSite::OnPosRectChange(const RECT* position) {
    if (options.grantsPlace) {
        // Stored before Place, which sends the control whatever `options.position` holds. The
        // notification is logged whether or not the move is granted.
        options.position = *position;
        Place();
    }
    return Record("OnPosRectChange");
}

HRESULT ControlSite::TranslateAccelerator(MSG* message, DWORD modifiers) {
    if (!options.takesTab || !form_ || message->message != WM_KEYDOWN || message->wParam != VK_TAB) return S_FALSE;
    constexpr DWORD WithShift = 1;
    const HWND next = GetNextDlgTabItem(form_->Window(), GetFocus(), (modifiers & WithShift) != 0);
    if (next) SetFocus(next);
    // Tab counts as taken even when no next control was found, so the control does not go on to
    // handle it.
    return S_OK;
}

HRESULT ControlSite::GetExtendedControl(IDispatch** extender) {
    return MakeCom<Extender>(options.name).CopyTo(extender);
}

HRESULT ControlSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
    if (!options.usesTwips) return E_NOTIMPL;
    if (const HRESULT failure = ResultOf("TransformCoords"); FAILED(failure)) {
        // As a careless container does, it writes into both before it gives up.
        *himetric = {99999, 99999};
        *container = {99999, 99999};
        return failure;
    }
    // Example: 1000 himetric is 566.93 twips and becomes 567; 567 twips is 1000.125 himetric and
    // reads back as 1000. When both direction flags are set, this one wins.
    if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
        // Whole twips, so that a size in pixels reads back as the number that was put.
        const auto toTwips = [](LONG value) { return static_cast<float>(std::round(value * TwipsPerHimetric)); };
        *container = {toTwips(himetric->x), toTwips(himetric->y)};
    } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        *himetric = {std::lround(container->x / TwipsPerHimetric), std::lround(container->y / TwipsPerHimetric)};
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT ControlSite::Invoke(DISPID ambient, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* value, EXCEPINFO*, UINT*) {
    const auto found = ambients.find(ambient);
    if (!options.hasAmbients || found == ambients.end() || !value) return DISP_E_MEMBERNOTFOUND;
    // The caller's VARIANT may hold anything, so it is made a valid empty one before it is
    // written.
    VariantInit(value);
    return CopyVariant(*value, found->second);
}

HRESULT ControlSite::GetHostObject(REFIID iid, void** object, DWORD) {
    return MakeCom<FormatService>()->QueryInterface(iid, object);
}

void* ControlSite::FindInterface(REFIID iid) {
    if (iid == __uuidof(HostObjects) && !options.hasFormatService) return nullptr;
    if (iid == IID_IOleInPlaceSite && !options.hostsInPlace) return nullptr;
    return ComObject::FindInterface(iid);
}

HRESULT ControlSite::ResultOf(const std::string& method) const {
    const auto failure = failures.find(method);
    return failure == failures.end() ? S_OK : failure->second;
}

HRESULT ControlSite::Record(const std::string& method) {
    // Logged before the result is looked up, so a call that is made to fail still appears in
    // `calls`.
    calls.push_back(method);
    return ResultOf(method);
}

RECT ControlSite::ClipRect() const {
    RECT client{};
    if (form_) GetClientRect(form_->Window(), &client);
    // A `clip` that is set replaces the client area rather than being intersected with it. With
    // neither a clip nor a form the rectangle is empty.
    return clip.value_or(client);
}

}  // namespace vtl::test
