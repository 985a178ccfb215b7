#include <algorithm>

#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/automation/type_descriptions.h"
#include "framework/win32/guard.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {
namespace {

struct ResolvedType {
    MemberType type;
    /// An interface or a record is declared through a pointer, which does not make it an argument by reference.
    bool awaitsPointer = false;
};

ResolvedType Resolve(ITypeInfo& typeInfo, const TYPEDESC& description);

VARTYPE Normalized(VARTYPE type) {
    switch (type) {
        case VT_I1:
        case VT_UI1:
        case VT_UI2: return VT_I2;
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_HRESULT: return VT_I4;
        default: return type;
    }
}

std::vector<EnumConstant> LoadConstants(ITypeInfo& enumeration, UINT variableCount) {
    std::vector<EnumConstant> constants;
    for (UINT index = 0; index < variableCount; ++index) {
        const auto variable = VariableOf(enumeration, index);
        Variant value;
        if (variable->varkind != VAR_CONST || FAILED(VariantCopyInd(&value, variable->lpvarValue))) continue;
        constants.push_back({NameOf(enumeration, variable->memid), std::move(value)});
    }
    return constants;
}

std::optional<HREFTYPE> DefaultInterfaceOf(ITypeInfo& coclass, UINT interfaceCount) {
    for (UINT index = 0; index < interfaceCount; ++index) {
        INT flags = 0;
        HREFTYPE reference = 0;
        if (FAILED(coclass.GetImplTypeFlags(index, &flags)) || (flags & IMPLTYPEFLAG_FSOURCE)) continue;
        if ((flags & IMPLTYPEFLAG_FDEFAULT) && SUCCEEDED(coclass.GetRefTypeOfImplType(index, &reference))) {
            return reference;
        }
    }
    return std::nullopt;
}

ResolvedType ResolveReference(ITypeInfo& typeInfo, HREFTYPE reference) {
    InterfacePtr<ITypeInfo> target;
    if (FAILED(typeInfo.GetRefTypeInfo(reference, target.Put()))) return {};
    const auto attributes = AttributesOf(*target);
    switch (attributes->typekind) {
        case TKIND_ENUM: return {{VT_I4, LoadConstants(*target, attributes->cVars)}};
        case TKIND_RECORD:
        case TKIND_UNION: return {{VT_VOID}, true};
        case TKIND_INTERFACE: return {{VT_UNKNOWN}, true};
        case TKIND_DISPATCH: return {{VT_DISPATCH}, true};
        case TKIND_ALIAS: return Resolve(*target, attributes->tdescAlias);
        case TKIND_COCLASS: {
            const auto defaultInterface = DefaultInterfaceOf(*target, attributes->cImplTypes);
            return defaultInterface ? ResolveReference(*target, *defaultInterface) : ResolvedType{{VT_UNKNOWN}, true};
        }
        default: return {};
    }
}

ResolvedType Resolve(ITypeInfo& typeInfo, const TYPEDESC& description) {
    switch (description.vt) {
        case VT_USERDEFINED: return ResolveReference(typeInfo, description.hreftype);
        case VT_SAFEARRAY: {
            const TYPEDESC& element = *description.lptdesc;
            const VARTYPE elementType = element.vt == VT_UI1 ? element.vt : Resolve(typeInfo, element).type.vt;
            return {{static_cast<VARTYPE>(VT_ARRAY | elementType)}};
        }
        case VT_PTR: {
            ResolvedType target = Resolve(typeInfo, *description.lptdesc);
            if (!std::exchange(target.awaitsPointer, false)) target.type.vt |= VT_BYREF;
            return target;
        }
        default: {
            ResolvedType resolved{{Normalized(description.vt)}};
            resolved.type.unsignedLong = description.vt == VT_UI4 || description.vt == VT_UINT;
            return resolved;
        }
    }
}

auto FindConstant(const std::vector<EnumConstant>& constants, const VARIANT& value) {
    return std::ranges::find_if(constants, [&](const auto& each) { return CompareVariants(each.value, value) == 0; });
}

}  // namespace

void MemberType::Set(ITypeInfo& typeInfo, const TYPEDESC& description) { *this = Resolve(typeInfo, description).type; }

// A number declared unsigned, a colour above all, is held as VT_I4. VBScript spells the system colour &H80000005 as a
// negative Long, JScript spells 0x80000005 as a double above the largest Long, and a page or a saved form may give it
// as the text "2147483653": all stand for the same 32 bits.
HRESULT MemberType::Coerce(Variant& target, const VARIANT& source) const {
    if (!unsignedLong) return CoerceVariant(target, source, vt);
    const Variant given(source);
    if (const HRESULT asLong = CoerceVariant(target, given, VT_I4); asLong != DISP_E_OVERFLOW) return asLong;
    VTL_RETURN_IF_FAILED(CoerceVariant(target, given, VT_UI4));
    target.vt = VT_I4;
    return S_OK;
}

RcString MemberType::GetEnumText(int index) const {
    if (index < 0 || index >= std::ssize(constants)) return {};
    const EnumConstant& constant = constants[index];
    return std::string(TextOf(constant.value).View()) + " - " + constant.name.Text();
}

RcString MemberType::GetValueText(const VARIANT& value) const {
    const auto found = FindConstant(constants, value);
    return found != constants.end() ? GetEnumText(static_cast<int>(found - constants.begin())) : "Invalid";
}

bool MemberType::IsOutsideEnum(const VARIANT& value) const { return FindConstant(constants, value) == constants.end(); }

}  // namespace vtl
