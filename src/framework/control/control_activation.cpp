// How a control gets its window into the container, and takes it out again. Any call to the container may come back
// to deactivate or close the control, so the state changes first and is looked at again afterwards.

#include "framework/control/control_interfaces.h"
#include "framework/server/class_info.h"
#include "framework/win32/rect.h"

namespace vtl {
namespace {

struct WindowContext {
    const RECT* Clip() const { return clip ? &*clip : nullptr; }

    InterfacePtr<IOleInPlaceFrame> frame;
    InterfacePtr<IOleInPlaceUIWindow> document;
    RECT position{};
    std::optional<RECT> clip;
};

/// A site that fails to answer leaves the control where it was.
WindowContext GetWindowContext(IOleInPlaceSite& site, const RECT& formerPosition) {
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT position = formerPosition;
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{.cb = sizeof frameInfo};
    if (FAILED(site.GetWindowContext(&frame, &document, &position, &clip, &frameInfo))) {
        return {.position = formerPosition};
    }
    // A site may answer rectangles that it never filled in; one whose size does not even fit is no place at all.
    if (!IsWindowSize(position)) position = formerPosition;
    if (!IsWindowSize(clip)) clip = position;
    return {InterfacePtr<IOleInPlaceFrame>::Adopt(frame), InterfacePtr<IOleInPlaceUIWindow>::Adopt(document), position,
            clip};
}

}  // namespace

HRESULT ControlBase::DoVerb(LONG verb, MSG* message, HWND parent) {
    constexpr LONG PropertiesMenuVerb = 1;
    switch (verb) {
        case OLEIVERB_PROPERTIES:
        case PropertiesMenuVerb: return ShowPropertyPages(parent);
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_OPEN:
        case OLEIVERB_SHOW:
        case OLEIVERB_PRIMARY:
            if (!InPlaceActivate(verb)) return E_FAIL;
            [[fallthrough]];
        case OLEIVERB_DISCARDUNDOSTATE: return inPlace_.active ? S_OK : OLE_E_NOT_INPLACEACTIVE;
        case OLEIVERB_HIDE:
            UIDeactivate();
            HideInPlace();
            return S_OK;
        default: return DoCustomVerb(verb, message);
    }
}

HRESULT ControlBase::GetVerb(int index, VerbEntry& verb) {
    const auto found = GetClassInfo().GetVerb(index);
    if (!found) return S_FALSE;
    verb.number = found->number;
    verb.name = found->name;
    return S_OK;
}

HRESULT ControlBase::DoCustomVerb(LONG verb, MSG*) { return verb < 0 ? E_FAIL : S_OK; }

/// A control's state lives in its window, so it needs one before it is shown. Where the site cannot host it in
/// place, the window is parked on the desktop.
HRESULT ControlBase::CreateWindowForSite(IOleClientSite& site) {
    const auto inPlaceSite = Query<IOleInPlaceSite>(&site);
    if (!inPlaceSite) return CreateControlWindow(window_, ServerModule(), GetDesktopWindow(), {});

    HWND parent = nullptr;
    if (inPlaceSite->GetWindow(&parent) != S_OK) return S_OK;
    parentWindow_ = parent;
    WindowContext context = GetWindowContext(*inPlaceSite, position_);
    TakePlace(context.position);
    SetClipRect(context.Clip(), context.position);
    return CreateControlWindow(window_, ServerModule(), parent, context.position);
}

HRESULT ControlBase::PrepareForUse() {
    // A script host may make a control and use it without a site, and without initialising it. A control that has had
    // a window and lost it is closed, and stays so.
    if (IsReady() || wasReady_ || containerInitializes_) return S_OK;
    VTL_RETURN_IF_FAILED(CreateControlWindow(window_, ServerModule(), nullptr, {0, 0, extent_.cx, extent_.cy}));
    if (!cursorsCreated_) CreateCursors();
    return S_OK;
}

bool ControlBase::InPlaceActivate(LONG verb) {
    const auto alive = KeepAlive();
    if (!inPlace_.active && !EnterInPlaceSite()) return false;
    const auto site = inPlace_.site;
    if (inPlace_.active && !inPlace_.shown && !ShowInPlace(*site)) {
        InPlaceDeactivate();
        return false;
    }
    if (inPlace_.shown && !inPlace_.uiActive && verb != OLEIVERB_INPLACEACTIVATE) UIActivate(*site);
    return true;
}

bool ControlBase::EnterInPlaceSite() {
    const auto site = site_.ClientSite().As<IOleInPlaceSite>();
    if (!site || site->CanInPlaceActivate() != S_OK) return false;
    inPlace_.site = site;
    inPlace_.active = true;
    site->OnInPlaceActivate();
    return true;
}

bool ControlBase::ShowInPlace(IOleInPlaceSite& site) {
    inPlace_.shown = true;
    if (HWND parent = nullptr; SUCCEEDED(site.GetWindow(&parent))) parentWindow_ = parent;
    WindowContext context = GetWindowContext(site, position_);
    inPlace_.frame = context.frame;
    inPlace_.document = context.document;
    TakePlace(context.position);
    SetClipRect(context.Clip(), context.position);

    if (IsWindow(RealWindow())) {
        if (parentWindow_ && GetParent(window_) != parentWindow_) SetParentWindow(parentWindow_);
        MoveControlWindow(window_, context.position, false);
    } else if (parentWindow_ || window_ != WindowlessHandle) {
        if (FAILED(CreateControlWindow(window_, ServerModule(), parentWindow_, context.position))) return false;
        // There was no window to take the region before.
        SetClipRect(context.Clip(), context.position);
    }
    if (!inPlace_.shown) return true;

    OnBeforeShow();
    ShowControl();
    if (const auto clientSite = site_.ClientSite()) clientSite->ShowObject();
    interfaces_->dataObject.SendOnDataChange(0);
    return true;
}

void ControlBase::UIActivate(IOleInPlaceSite& site) {
    inPlace_.uiActive = true;
    site.OnUIActivate();
    if (!inPlace_.uiActive) return;

    const RcString name = GetClassInfo().GetName(NameKind::UserType);
    if (const auto frame = inPlace_.frame) frame->SetActiveObject(&interfaces_->activeObject, name.GetWide());
    if (const auto document = inPlace_.document) document->SetActiveObject(&interfaces_->activeObject, name.GetWide());
    // A focus that is already inside the control, in a child window of its own, stays where the user put it.
    if (RealWindow() && !HasFocusInside()) SetFocus(window_);
    if (inPlace_.uiActive) OnUIActivate();
}

void ControlBase::UIDeactivate() {
    if (!std::exchange(inPlace_.uiActive, false)) return;
    const auto alive = KeepAlive();
    const InPlaceState held = inPlace_;
    if (held.document) held.document->SetActiveObject(nullptr, nullptr);
    if (held.frame) held.frame->SetActiveObject(nullptr, nullptr);
    if (held.site) held.site->OnUIDeactivate(FALSE);
    OnUIDeactivate();
}

void ControlBase::HideInPlace() {
    if (!std::exchange(inPlace_.shown, false)) return;
    const auto alive = KeepAlive();
    // A hidden window keeps the keyboard's focus, where the user can neither see nor leave it.
    if (HasFocusInside() && IsWindow(parentWindow_)) SetFocus(parentWindow_);
    if (window_) HideWindow(window_);
    inPlace_.frame.Clear();
    inPlace_.document.Clear();
}

void ControlBase::InPlaceDeactivate() {
    if (!inPlace_.active) return;
    const auto alive = KeepAlive();
    UIDeactivate();
    HideInPlace();
    if (const auto site = std::exchange(inPlace_, {}).site) site->OnInPlaceDeactivate();
}

HRESULT ControlBase::SetObjectRects(const RECT& position, const RECT* clip) {
    if (!IsWindowSize(position)) return E_INVALIDARG;
    const RECT given = position;
    RECT clipped = given;
    SetClipRect(clip && IsWindowSize(*clip) ? clip : nullptr, clipped);
    TakePlace(clipped);
    if (window_) MoveControlWindow(window_, given, true);
    return S_OK;
}

void ControlBase::RecreateWindow() {
    const auto alive = KeepAlive();
    if (inPlace_.active) {
        InPlaceDeactivate();
        DestroyControlWindow();
        InPlaceActivate(OLEIVERB_INPLACEACTIVATE);
    } else if (parentWindow_ && window_) {
        DestroyControlWindow();
        CreateControlWindow(window_, ServerModule(), parentWindow_, position_);
    }
}

}  // namespace vtl
