#include "framework/automation/member_table.h"

#include <algorithm>

#include "framework/automation/coercion.h"
#include "framework/automation/type_descriptions.h"

namespace vtl {
namespace {

constexpr WORD PutKinds = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
constexpr MEMBERID FirstInheritedMember = 0x60000000;

MemberEntry DescribeFunction(ITypeInfo& typeInfo, const FUNCDESC& function) {
    MemberEntry entry{.dispid = function.memid, .name = NameOf(typeInfo, function.memid)};
    entry.readable = function.invkind == INVOKE_PROPERTYGET;
    entry.writable = entry.putFunction = (function.invkind & PutKinds) && function.cParams > 0;
    entry.method = function.invkind == INVOKE_FUNC;
    entry.bindable = function.wFuncFlags & FUNCFLAG_FBINDABLE;
    entry.requestEdit = function.wFuncFlags & FUNCFLAG_FREQUESTEDIT;
    entry.result.Set(typeInfo, function.elemdescFunc.tdesc);
    for (const ELEMDESC& parameter : std::span(function.lprgelemdescParam, function.cParams)) {
        entry.parameters.emplace_back().Set(typeInfo, parameter.tdesc);
        if (parameter.paramdesc.wParamFlags & PARAMFLAG_FOPT) ++entry.optionalCount;
    }
    // The declared count takes in optional VARIANTs only, and some compilers flag no parameter at all.
    entry.optionalCount = std::max<int>(entry.optionalCount, function.cParamsOpt);
    return entry;
}

MemberEntry DescribeVariable(ITypeInfo& typeInfo, const VARDESC& variable) {
    MemberEntry entry{.dispid = variable.memid, .name = NameOf(typeInfo, variable.memid)};
    entry.readable = true;
    entry.writable = !(variable.wVarFlags & VARFLAG_FREADONLY);
    entry.bindable = variable.wVarFlags & VARFLAG_FBINDABLE;
    entry.requestEdit = variable.wVarFlags & VARFLAG_FREQUESTEDIT;
    entry.result.Set(typeInfo, variable.elemdescVar.tdesc);
    return entry;
}

void ApplyRow(MemberEntry& entry, const PropTableEntry& row) {
    if (row.persistenceOrder) {
        entry.persistent = true;
        entry.persistenceOrder = *row.persistenceOrder;
    }
    if (row.type) entry.result.vt = *row.type;
    if (row.range) entry.range = row.range;
    if (row.helper) entry.helper = &*row.helper;
    entry.companion = row.companion;
    entry.indexed |= row.indexed;
    entry.method |= row.method;
    entry.writable |= row.writable;
    entry.subObject |= row.subObject;
    entry.validated |= row.validated;
    entry.noOwnSave |= row.noOwnSave;
    entry.listed |= row.listed;
}

/// Empty for a type that takes no such default.
Variant IntegerDefault(LONG number, VARTYPE type) {
    Variant value(number);
    switch (type) {
        case VT_I4:
        case VT_INT:
        case VT_VARIANT: return value;
        case VT_I2: return static_cast<short>(number);
        case VT_I1: value = static_cast<std::int8_t>(number); [[fallthrough]];
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_I8: return SUCCEEDED(value.ChangeType(type)) ? value : Variant();
        default: return {};
    }
}

void ApplyDefault(MemberEntry& entry, const PropTableEntry& row) {
    const VARTYPE type = entry.result.vt;
    if (row.integerDefault) {
        if (Variant value = IntegerDefault(*row.integerDefault, type); !value.IsEmpty()) entry.defaultValue = value;
    }
    if (row.booleanDefault && (type == VT_BOOL || type == VT_VARIANT)) entry.defaultValue = *row.booleanDefault;
    if (row.textDefault && (type == VT_BSTR || type == VT_VARIANT)) entry.defaultValue = row.textDefault;
}

bool Suits(const MemberEntry& entry, WORD invokeKind) {
    if (invokeKind & PutKinds) return entry.writable || !entry.readable;
    if (invokeKind & DISPATCH_PROPERTYGET) return entry.readable || !entry.writable;
    return true;
}

}  // namespace

bool MemberEntry::IsOutsideRange(const VARIANT& value) const {
    if (!range) return false;
    // Compared before any rounding: 10.5 lies past a bound of 10, though it would round to it.
    Variant number;
    if (FAILED(CoerceVariant(number, value, VT_R8)) || number.IsNull()) return true;
    return !(number.dblVal >= range->minimum && number.dblVal <= range->maximum);
}

HRESULT MemberTable::Build(ITypeInfo& typeInfo, PropTable rows) {
    return Guard([&] {
        Clear();
        const auto attributes = AttributesOf(typeInfo);
        entries_.reserve(attributes->cFuncs + attributes->cVars);
        for (UINT index = 0; index < attributes->cFuncs; ++index) {
            const auto function = FunctionOf(typeInfo, index);
            // A dual interface lists IUnknown's and IDispatch's own methods, which no script may call.
            if (function->memid >= FirstInheritedMember && (function->wFuncFlags & FUNCFLAG_FRESTRICTED)) continue;
            entries_.push_back(DescribeFunction(typeInfo, *function));
        }
        for (UINT index = 0; index < attributes->cVars; ++index) {
            entries_.push_back(DescribeVariable(typeInfo, *VariableOf(typeInfo, index)));
        }
        Merge(rows);
        return S_OK;
    });
}

const MemberEntry* MemberTable::Find(DISPID dispid, WORD invokeKind) const {
    const auto found = std::ranges::find_if(
        entries_, [&](const MemberEntry& entry) { return entry.dispid == dispid && Suits(entry, invokeKind); });
    return found != entries_.end() ? &*found : nullptr;
}

void MemberTable::Merge(PropTable rows) {
    const auto applyAll = [&](void (*apply)(MemberEntry&, const PropTableEntry&)) {
        for (const PropTableEntry& row : rows) {
            const auto entry = std::ranges::find(entries_, row.dispid, &MemberEntry::dispid);
            if (entry != entries_.end()) apply(*entry, row);
        }
    };
    applyAll(ApplyRow);
    // The flags of all rows add up first: a persistent collection is saved item by item, whichever rows say which.
    for (MemberEntry& entry : entries_) entry.elementWise = entry.persistent && entry.indexed;
    // Defaults come second, so that they take the member's final type.
    applyAll(ApplyDefault);

    // A store relies on the row's type, whichever way its value comes.
    for (const PropTableEntry& row : rows) {
        for (MemberEntry& entry : entries_) {
            if (row.type && entry.putFunction && entry.dispid == row.dispid) entry.parameters.back().vt = *row.type;
        }
    }
}

}  // namespace vtl
