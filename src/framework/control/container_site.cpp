// What a control holds of its container, and what it takes from it: the ambient properties, the format service and
// the name of its help file.

#include "framework/control/container_site.h"

#include "framework/automation/coercion.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/automation/member_table.h"
#include "framework/control/control_base.h"
#include "framework/control/host_interfaces.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/util/path.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

// A site without a container, or whose container lacks the HTML document interface, counts as not
// HTML.
bool BelongsToHtmlDocument(IOleClientSite& site) {
    InterfacePtr<IOleContainer> container;
    return SUCCEEDED(site.GetContainer(container.Put())) && container.As<IUnknown>(IID_HtmlDocument);
}

}  // namespace

ContainerSite::ContainerSite() = default;
ContainerSite::~ContainerSite() = default;

// The order matters: UpdateRunMode reads through the ambients and GetFormatService asks the client
// site, so each pointer must be set first. The locale is not read here but in
// ControlBase::ApplyAmbientProperties.
void ContainerSite::Attach(IOleClientSite& site) {
    clientSite_.Assign(&site);
    ambients_ = Query<IDispatch>(&site);
    UpdateRunMode();
    controlSite_ = Query<IOleControlSite>(&site);
    // S_FALSE is a success code that means no service, so the comparison is with S_OK and not with
    // SUCCEEDED.
    hasFormatService_ = GetFormatService() == S_OK;
    isHtml_ = BelongsToHtmlDocument(site);
}

void ContainerSite::Detach() {
    clientSite_.Clear();
    controlSite_.Clear();
    formatService_.Clear();
    ambients_.Clear();
    runMode_ = RunMode::Unknown;
    hasFormatService_ = false;
    isHtml_ = false;
}

HRESULT ContainerSite::GetAmbient(DISPID ambient, Variant& value, VARTYPE type) const {
    // The temporary pointer holds its own reference until the call returns, since the container
    // may detach the site and clear the member in the middle of it.
    return dispatch::GetProperty(InterfacePtr(ambients_).Get(), ambient, value, type);
}

// The user mode decides first, and UIDEAD is asked only when it is true. A container that does not
// know UIDEAD therefore counts as Run, while one that does not answer the user mode leaves
// Unknown.
void ContainerSite::UpdateRunMode() {
    Variant value;
    if (FAILED(GetAmbient(DISPID_AMBIENT_USERMODE, value, VT_BOOL))) {
        runMode_ = RunMode::Unknown;
    } else if (!BoolOf(value)) {
        runMode_ = RunMode::Design;
    } else {
        const bool dead = SUCCEEDED(GetAmbient(DISPID_AMBIENT_UIDEAD, value, VT_BOOL)) && BoolOf(value);
        runMode_ = dead ? RunMode::RunWithoutUi : RunMode::Run;
    }
}

void ContainerSite::UpdateLocale() {
    Variant value;
    // A failed query resets the locale to 0 and does not keep the previous one.
    locale_ = SUCCEEDED(GetAmbient(DISPID_AMBIENT_LOCALEID, value, VT_I4)) ? LongOf(value) : 0;
}

// The service is fetched once and then kept until Detach. A host without IGetVBAObject, or one
// that succeeds but hands out nothing, gives S_FALSE; other failures go to the caller unchanged.
HRESULT ContainerSite::GetFormatService() {
    if (formatService_) return S_OK;
    if (!clientSite_) return S_FALSE;
    InterfacePtr<IGetVBAObject> host;
    HRESULT result = clientSite_->QueryInterface(IID_IGetVBAObject, host.PutVoid());
    if (SUCCEEDED(result) && host) result = host->GetHostObject(IID_IVBFormat, formatService_.PutVoid(), 0);
    if (FAILED(result) && result != E_NOINTERFACE) return result;
    return formatService_ ? S_OK : S_FALSE;
}

HRESULT ContainerSite::FormatValue(const VARIANT& value, const RcString& format, RcString& text) const {
    constexpr USHORT Capacity = 255;
    constexpr SHORT Sunday = 1;
    constexpr USHORT WeekOfJanuaryFirst = 1;

    // A counted copy keeps the service alive if the host detaches the site during Format.
    const auto service = formatService_;
    if (!service) return S_FALSE;
    Variant argument(value);
    wchar_t buffer[Capacity + 1]{};
    USHORT length = 0;
    VTL_RETURN_IF_FAILED(service->Format(&argument, Bstr(format.View()).Get(), buffer, Capacity, locale_, Sunday,
                                         WeekOfJanuaryFirst, &length));
    // The buffer has 256 places and the service is told of 255, so index 255 is free for the
    // terminator. Setting it again bounds the text whatever the service wrote; a shorter text ends
    // at the zeros put there at the start.
    buffer[Capacity] = L'\0';
    text.AssignWide(buffer);
    return S_OK;
}

RcString ControlBase::GetDisplayName() {
    Variant name;
    return SUCCEEDED(site_.GetAmbient(DISPID_AMBIENT_DISPLAYNAME, name, VT_BSTR)) ? TextOf(name) : RcString();
}

// Looks for a sibling file with "vc" before the extension: "grid.hlp" becomes "gridvc.hlp", taken
// only if that file exists. On false the path is unchanged, as it is for a container that offered
// the format service.
bool ControlBase::AlternateFileName(RcString& path) {
    std::string alternate(path.View());
    // A dot in a folder's name is no extension.
    const size_t nameStart = FileNamePart(alternate.c_str()) - alternate.c_str();
    // In "C:\help.v2\grid" the last dot is at 7 and the name starts at 11, so there is no
    // extension to insert before.
    const size_t dot = alternate.rfind('.');
    if (site_.HasFormatService() || dot == alternate.npos || dot < nameStart) return false;
    if (!FileExists(alternate.insert(dot, "vc").c_str())) return false;
    path = alternate;
    return true;
}

HRESULT ControlBase::OnAmbientPropertyChange(DISPID ambient) {
    // DISPID_UNKNOWN stands for any number of them.
    const bool any = ambient == DISPID_UNKNOWN;
    if (any || ambient == DISPID_AMBIENT_USERMODE || ambient == DISPID_AMBIENT_UIDEAD) {
        // Read before the update, so that OnRunModeChanged is called only when the answer really
        // changes and not on each notification.
        const bool wasDesignTime = IsDesignTime();
        site_.UpdateRunMode();
        if (IsDesignTime() != wasDesignTime) OnRunModeChanged();
    }
    return S_OK;
}

HRESULT ControlBase::ApplyAmbientProperties() {
    const MemberTable* members = GetClassInfo().GetMemberTable();
    // The container's font is used only if the control's table declares a font property that can
    // be written. Whether the assignment succeeds does not affect the rest.
    const MemberEntry* fontMember = members ? members->Find(DISPID_FONT, DISPATCH_PROPERTYPUT) : nullptr;
    Variant font;
    if (fontMember && fontMember->writable && SUCCEEDED(site_.GetAmbient(DISPID_AMBIENT_FONT, font))) {
        PutPropertyAs(DISPID_FONT, font);
    }

    // The locale must be refreshed first, because the module locale and the language resources
    // below are both taken from it. Without an ambient locale both receive 0.
    site_.UpdateLocale();
    SetModuleLocale(site_.Locale());
    if (const auto& resources = GetResourceContext()) resources->LoadLanguage(site_.Locale());
    return S_OK;
}

HRESULT ControlBase::GetFormatService() { return site_.GetFormatService(); }

HRESULT ControlBase::FormatValue(const VARIANT& value, const RcString& format, RcString& text) {
    // The site's FormatValue does not look for the service itself, so it is fetched here first.
    // S_FALSE or a failure is passed on with the text untouched.
    const HRESULT available = GetFormatService();
    return available == S_OK ? site_.FormatValue(value, format, text) : available;
}

}  // namespace vtl
