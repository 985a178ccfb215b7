// What a control tells a designer: its property pages, its class, and the choices for each property.

#include "framework/automation/member_table.h"
#include "framework/control/control_interfaces.h"
#include "framework/control/predefined_strings.h"
#include "framework/server/class_info.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// Null unless the property's type is an enumeration.
const MemberType* EnumerationOf(ControlBase& control, DISPID dispid) {
    const MemberEntry* member = control.FindMember(dispid);
    return member && !member->result.constants.empty() ? &member->result : nullptr;
}

/// All of the source's data members for a negative index, else the one at that index.
HRESULT ListDataMembers(SourceCursor& cursor, int index, PredefinedStrings& members) {
    CALPOLESTR names{};
    VTL_RETURN_IF_FAILED(cursor.GetMemberNames(cursor.MemberProperty(), &names, index));
    members = PredefinedStrings::Adopt(names);
    return S_OK;
}

HWND TopLevelWindowOf(HWND window) {
    while (const HWND parent = GetParent(window)) window = parent;
    return window;
}

POINT ScreenOriginOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.left, bounds.top};
}

}  // namespace

HRESULT ControlBase::ShowPropertyPages(HWND owner) {
    if (const auto site = site_.ControlSite(); site && SUCCEEDED(site->ShowPropertyFrame())) return S_OK;

    CAUUID pages{};
    VTL_RETURN_IF_FAILED(interfaces_->propertyPages.GetPages(&pages));
    const TaskMemory pageClasses(pages.pElems);
    const HWND topLevel = TopLevelWindowOf(owner);
    const POINT from = ScreenOriginOf(topLevel);
    const POINT to = ScreenOriginOf(owner);
    const RcString caption = GetUserTypeName();

    const auto alive = KeepAlive();
    const auto enableContainer = [topLevel, frame = inPlace_.frame](BOOL enable) {
        frame ? frame->EnableModeless(enable) : EnableWindow(topLevel, enable);
    };
    IUnknown* object = GetDispatchPart();
    enableContainer(FALSE);
    const HRESULT result = OleCreatePropertyFrame(topLevel, to.x - from.x, to.y - from.y, caption.GetWide(), 1, &object,
                                                  pages.cElems, pages.pElems, site_.Locale(), 0, nullptr);
    enableContainer(TRUE);
    return result;
}

HRESULT ControlBase::MapPropertyToPage(DISPID, CLSID&) { return S_FALSE; }

HRESULT ControlBase::GetDisplayString(DISPID dispid, Bstr& text) {
    const MemberType* enumeration = EnumerationOf(*this, dispid);
    Variant value;
    if (!enumeration || FAILED(GetProperty(dispid, value))) return S_FALSE;
    text = Bstr(enumeration->GetValueText(value).View());
    return S_OK;
}

HRESULT ControlBase::GetPredefinedStrings(DISPID dispid, CALPOLESTR& strings, CADWORD& cookies) {
    PredefinedStrings choices;
    if (const MemberType* enumeration = EnumerationOf(*this, dispid)) {
        int index = 0;
        for (const EnumConstant& constant : enumeration->constants) {
            choices.Add(enumeration->GetEnumText(index++), LongOf(constant.value));
        }
    } else if (SourceCursor* cursor = FindCursorByMember(dispid)) {
        VTL_RETURN_IF_FAILED(ListDataMembers(*cursor, -1, choices));
    }
    choices.CopyTo(strings, cookies);
    return choices.Count() > 0 ? S_OK : S_FALSE;
}

HRESULT ControlBase::GetPredefinedValue(DISPID dispid, DWORD cookie, Variant& value) {
    if (EnumerationOf(*this, dispid)) {
        value = static_cast<LONG>(cookie);
        return S_OK;
    }
    SourceCursor* cursor = FindCursorByMember(dispid);
    if (!cursor || cookie > INT_MAX) return E_FAIL;
    PredefinedStrings found;
    VTL_RETURN_IF_FAILED(ListDataMembers(*cursor, static_cast<int>(cookie), found));
    if (found.Count() == 0) return E_FAIL;
    value = Bstr(found.TextAt(0));
    return S_OK;
}

HRESULT CtPerPropertyBrowsing::GetDisplayString(DISPID dispid, BSTR* text) {
    if (!text) return E_POINTER;
    Bstr found;
    const HRESULT result = Run([&] { return owner_.GetDisplayString(dispid, found); });
    *text = found.Detach();
    return result;
}

HRESULT CtPerPropertyBrowsing::MapPropertyToPage(DISPID dispid, CLSID* page) {
    if (!page) return E_POINTER;
    const HRESULT result = Run([&] { return owner_.MapPropertyToPage(dispid, *page); });
    return result == S_OK ? S_OK : AnswerNothing(page, result == S_FALSE ? PERPROP_E_NOPAGEAVAILABLE : result);
}

HRESULT CtPerPropertyBrowsing::GetPredefinedStrings(DISPID dispid, CALPOLESTR* strings, CADWORD* cookies) {
    if (!strings || !cookies) return E_POINTER;
    *strings = {};
    *cookies = {};
    return Run([&] { return owner_.GetPredefinedStrings(dispid, *strings, *cookies); });
}

HRESULT CtPerPropertyBrowsing::GetPredefinedValue(DISPID dispid, DWORD cookie, VARIANT* value) {
    if (!value) return E_POINTER;
    Variant found;
    const HRESULT result = Run([&] { return owner_.GetPredefinedValue(dispid, cookie, found); });
    *value = found.Detach();
    return result;
}

HRESULT CtSpecifyPropertyPages::GetPages(CAUUID* pages) {
    if (!pages) return E_POINTER;
    *pages = {};
    return Run([&] {
        const CLSID& control = owner_.GetClassInfo().GetGuid(GuidKind::Class);
        std::vector<CLSID> found;
        for (const auto& candidate : RegisteredClasses()) {
            if (candidate->IsPageOf(control)) found.push_back(candidate->GetGuid(GuidKind::Class));
        }
        if (found.empty()) return;
        auto classes = TaskMemory<CLSID>::Allocate(found.size());
        std::ranges::copy(found, classes.Get());
        *pages = {static_cast<ULONG>(found.size()), classes.Detach()};
    });
}

HRESULT CtProvideClassInfo2::GetClassInfo(ITypeInfo** type) {
    if (!type) return E_POINTER;
    const CLSID& classId = owner_.GetClassInfo().GetGuid(GuidKind::Class);
    return Run([&] { return owner_.LoadTypeInfo(LOCALE_NEUTRAL, classId, type); });
}

HRESULT CtProvideClassInfo2::GetGUID(DWORD, GUID* guid) {
    return guid ? Answer(guid, owner_.GetClassInfo().GetGuid(GuidKind::EventInterface)) : E_INVALIDARG;
}

}  // namespace vtl
