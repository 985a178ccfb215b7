/*
 * Works out from type information which properties an interface declares and what type each has.
 * DeclaredPropertiesOf goes through the functions and then the variables, ValueTypeOf picks the
 * place where a function declares its value, and Resolve and ResolveNamedType call each other
 * until pointers and aliases are gone. What remains is a plain type, or VT_UNKNOWN with the
 * object's interface where one is found.
 */
#include "framework/persistence/declared_properties.h"

#include "framework/automation/type_descriptions.h"

namespace vtl {
namespace {

// Declared ahead because an alias leads from ResolveNamedType back to it.
DeclaredType Resolve(ITypeInfo& scope, const TYPEDESC& description);

InterfacePtr<ITypeInfo> DefaultInterfaceOf(ITypeInfo& coclass) {
    for (UINT index = 0, count = AttributesOf(coclass)->cImplTypes; index < count; ++index) {
        INT flags = 0;
        HREFTYPE reference = 0;
        InterfacePtr<ITypeInfo> type;
        coclass.GetImplTypeFlags(index, &flags);
        // Both flags are tested together: the default event interface has FDEFAULT and FSOURCE, 1
        // | 2 = 3, and is passed over, while the default interface that the object itself
        // implements gives 1 and is taken.
        if ((flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) != IMPLTYPEFLAG_FDEFAULT) continue;
        if (SUCCEEDED(coclass.GetRefTypeOfImplType(index, &reference))) coclass.GetRefTypeInfo(reference, type.Put());
        return type;
    }
    return nullptr;
}

DeclaredType ResolveNamedType(const InterfacePtr<ITypeInfo>& type) {
    const auto attributes = AttributesOf(*type);
    switch (attributes->typekind) {
        case TKIND_DISPATCH:
        case TKIND_INTERFACE: return {VT_UNKNOWN, type};
        case TKIND_COCLASS: return {VT_UNKNOWN, DefaultInterfaceOf(*type)};
        // The alias is resolved in its own type info, not in the one that used it, because an
        // HREFTYPE has a meaning only within the type info it came from.
        case TKIND_ALIAS: return Resolve(*type, attributes->tdescAlias);
        // Not only enumerations end here: a record or a union is reported as VT_I4 too.
        default: return {VT_I4};
    }
}

DeclaredType Resolve(ITypeInfo& scope, const TYPEDESC& description) {
    // Pointers are peeled off one by one, so an interface pointer and a pointer to such a pointer
    // both end at the interface.
    if (description.vt == VT_PTR) return Resolve(scope, *description.lptdesc);
    if (description.vt != VT_USERDEFINED) return {description.vt};
    InterfacePtr<ITypeInfo> type;
    // A type of a library that is not installed can only be an object's interface, which is then not read.
    if (FAILED(scope.GetRefTypeInfo(description.hreftype, type.Put()))) return {VT_UNKNOWN};
    return ResolveNamedType(type);
}

bool TakesValue(const FUNCDESC& function) {
    return (function.invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) && function.cParams > 0;
}

DeclaredType ValueTypeOf(ITypeInfo& scope, const FUNCDESC& function) {
    // A setter declares the value as a parameter and returns nothing of use; a getter declares it
    // as its return type.
    return Resolve(scope, TakesValue(function) ? function.lprgelemdescParam->tdesc : function.elemdescFunc.tdesc);
}

}  // namespace

std::vector<DeclaredProperty> DeclaredPropertiesOf(ITypeInfo& type) {
    std::vector<DeclaredProperty> properties;
    const auto isNew = [&](DISPID id) { return std::ranges::count(properties, id, &DeclaredProperty::id) == 0; };
    const auto attributes = AttributesOf(type);
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        const auto function = FunctionOf(type, index);
        // The getter and the setters of a property share one id. Whichever is listed first
        // supplies the type, and the others are passed over.
        if ((function->invkind == INVOKE_PROPERTYGET || TakesValue(*function)) && isNew(function->memid)) {
            properties.push_back({function->memid, NameOf(type, function->memid), ValueTypeOf(type, *function)});
        }
    }
    for (UINT index = 0; index < attributes->cVars; ++index) {
        const auto variable = VariableOf(type, index);
        if (variable->wVarFlags & VARFLAG_FREADONLY) continue;
        properties.push_back(
            {variable->memid, NameOf(type, variable->memid), Resolve(type, variable->elemdescVar.tdesc)});
    }
    return properties;
}

bool IsFontType(ITypeInfo& type) {
    const GUID iid = AttributesOf(type)->guid;
    return iid == IID_IFont || iid == IID_IFontDisp;
}

// The enumerator member has the reserved id DISPID_NEWENUM, so having a name for that id marks a
// collection.
bool IsCollectionType(ITypeInfo& type) { return !NameOf(type, DISPID_NEWENUM).IsEmpty(); }

InterfacePtr<ITypeInfo> ItemTypeOf(ITypeInfo& collection) {
    for (UINT index = 0, count = AttributesOf(collection)->cFuncs; index < count; ++index) {
        const auto function = FunctionOf(collection, index);
        if (function->memid != DISPID_VALUE) continue;
        // A default member of a plain type does not end the search, as another function with the
        // same id may still name an interface.
        if (auto itemType = ValueTypeOf(collection, *function).objectType) return itemType;
    }
    return nullptr;
}

}  // namespace vtl
