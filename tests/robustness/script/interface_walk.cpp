#include "interface_walk.h"

#include <set>

#include "framework/automation/type_descriptions.h"
#include "framework/win32/variant.h"

namespace vtl::test {
namespace {

InterfacePtr<ITypeInfo> DispatchTypeOf(IDispatch& object) {
    InterfacePtr<ITypeInfo> type;
    if (FAILED(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Put())) || !type) return {};
    // A dual interface's dispatch view lists the same members with the access that Invoke expects.
    if (AttributesOf(*type)->typekind == TKIND_INTERFACE) {
        HREFTYPE view = 0;
        InterfacePtr<ITypeInfo> dispatch;
        if (SUCCEEDED(type->GetRefTypeOfImplType(-1, &view)) && SUCCEEDED(type->GetRefTypeInfo(view, dispatch.Put())))
            return dispatch;
    }
    return type;
}

bool IsObjectType(ITypeInfo& owner, const TYPEDESC& declared) {
    if (declared.vt == VT_DISPATCH) return true;
    if (declared.vt == VT_PTR) return IsObjectType(owner, *declared.lptdesc);
    if (declared.vt != VT_USERDEFINED) return false;
    InterfacePtr<ITypeInfo> named;
    if (FAILED(owner.GetRefTypeInfo(declared.hreftype, named.Put()))) return false;
    const auto attributes = AttributesOf(*named);
    if (attributes->typekind == TKIND_ALIAS) return IsObjectType(*named, attributes->tdescAlias);
    return attributes->typekind == TKIND_DISPATCH || attributes->typekind == TKIND_INTERFACE;
}

VARTYPE TypeOf(ITypeInfo& owner, const TYPEDESC& declared) {
    if (declared.vt == VT_PTR) {
        const VARTYPE target = TypeOf(owner, *declared.lptdesc);
        return target == VT_DISPATCH ? target : static_cast<VARTYPE>(target | VT_BYREF);
    }
    if (declared.vt != VT_USERDEFINED) return declared.vt;
    InterfacePtr<ITypeInfo> named;
    if (FAILED(owner.GetRefTypeInfo(declared.hreftype, named.Put()))) return VT_EMPTY;
    const auto attributes = AttributesOf(*named);
    switch (attributes->typekind) {
        case TKIND_ALIAS: return TypeOf(*named, attributes->tdescAlias);
        case TKIND_ENUM: return VT_I4;
        case TKIND_DISPATCH:
        case TKIND_INTERFACE:
        case TKIND_COCLASS: return VT_DISPATCH;
        default: return VT_EMPTY;
    }
}

WORD AccessOf(INVOKEKIND kind) {
    switch (kind) {
        case INVOKE_PROPERTYGET: return DISPATCH_PROPERTYGET;
        case INVOKE_PROPERTYPUT: return DISPATCH_PROPERTYPUT;
        case INVOKE_PROPERTYPUTREF: return DISPATCH_PROPERTYPUTREF;
        default: return DISPATCH_METHOD;
    }
}

Variant Read(IDispatch& object, const Member& member, std::vector<Variant> arguments) {
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    Variant result;
    EXCEPINFO exception{};
    if (FAILED(object.Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, member.access, &parameters, result.Put(),
                             &exception, nullptr))) {
        SysFreeString(exception.bstrDescription);
        SysFreeString(exception.bstrSource);
        SysFreeString(exception.bstrHelpFile);
        return {};
    }
    return result;
}

void Walk(IDispatch& object, std::map<std::string, InterfacePtr<IDispatch>>& found) {
    const std::string name = InterfaceNameOf(object);
    if (found.contains(name)) return;
    found[name] = InterfacePtr<IDispatch>(&object);
    for (const Member& member : MembersOf(object)) {
        if (!member.returnsObject) continue;
        const int required = member.parameters - member.optional;
        const bool isItem = member.access == DISPATCH_PROPERTYGET || member.name == "Item";
        if (!isItem || required > 1) continue;
        const Variant value = required == 0 ? Read(object, member, {}) : Read(object, member, {Variant(0)});
        if (value.vt == VT_DISPATCH && value.pdispVal) Walk(*value.pdispVal, found);
    }
}

}  // namespace

std::string InterfaceNameOf(IDispatch& object) {
    const auto type = DispatchTypeOf(object);
    return type ? std::string(NameOf(*type, MEMBERID_NIL).Text()) : "?";
}

std::vector<Member> MembersOf(IDispatch& object) {
    std::vector<Member> members;
    const auto type = DispatchTypeOf(object);
    if (!type) return members;
    for (UINT index = 0; index < AttributesOf(*type)->cFuncs; ++index) {
        const auto function = FunctionOf(*type, index);
        if (function->wFuncFlags & FUNCFLAG_FRESTRICTED) continue;
        members.push_back({.name = std::string(NameOf(*type, function->memid).Text()),
                           .id = function->memid,
                           .access = AccessOf(function->invkind),
                           .parameters = function->cParams,
                           .optional = function->cParamsOpt,
                           .returnsObject = IsObjectType(*type, function->elemdescFunc.tdesc)});
        for (SHORT parameter = 0; parameter < function->cParams; ++parameter)
            members.back().types.push_back(TypeOf(*type, function->lprgelemdescParam[parameter].tdesc));
    }
    return members;
}

bool IsNumberType(VARTYPE type) {
    switch (type) {
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_I8:
        case VT_UI8:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE: return true;
        default: return false;
    }
}

std::vector<std::string> CallableInterfacesOfLibrary(IDispatch& object) {
    InterfacePtr<ITypeLib> library;
    UINT position = 0;
    const auto type = DispatchTypeOf(object);
    if (!type || FAILED(type->GetContainingTypeLib(library.Put(), &position))) return {};

    std::set<std::string> events;
    std::vector<std::string> interfaces;
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        InterfacePtr<ITypeInfo> info;
        if (FAILED(library->GetTypeInfo(index, info.Put()))) continue;
        const auto attributes = AttributesOf(*info);
        const std::string name(NameOf(*info, MEMBERID_NIL).Text());
        if (attributes->typekind == TKIND_DISPATCH) interfaces.push_back(name);
        if (attributes->typekind != TKIND_COCLASS) continue;
        for (UINT implemented = 0; implemented < attributes->cImplTypes; ++implemented) {
            INT flags = 0;
            HREFTYPE reference = 0;
            InterfacePtr<ITypeInfo> source;
            if (SUCCEEDED(info->GetImplTypeFlags(implemented, &flags)) && (flags & IMPLTYPEFLAG_FSOURCE) &&
                SUCCEEDED(info->GetRefTypeOfImplType(implemented, &reference)) &&
                SUCCEEDED(info->GetRefTypeInfo(reference, source.Put())))
                events.insert(std::string(NameOf(*source, MEMBERID_NIL).Text()));
        }
    }
    std::erase_if(interfaces, [&](const std::string& name) { return events.contains(name); });
    return interfaces;
}

std::map<std::string, InterfacePtr<IDispatch>> ReachableObjects(IDispatch& root) {
    std::map<std::string, InterfacePtr<IDispatch>> found;
    Walk(root, found);
    return found;
}

}  // namespace vtl::test
