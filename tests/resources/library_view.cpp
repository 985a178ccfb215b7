/*
 * Reads the type library inside the server's file through ITypeLib and ITypeInfo, and flattens it
 * into plain structures of strings and numbers that tests can compare. Describe walks one type
 * through its attributes, implemented types, functions and constants; the declaration of a
 * function is put together from the pieces that TypeText makes, which calls itself for pointers
 * and turns to ReferenceText for named types. A failed REQUIRE ends the running test case, so
 * these functions have to be called from within one.
 */
#include "library_view.h"

#include <doctest.h>

#include <map>

#include "framework/win32/bstr.h"
#include "framework/win32/scope_exit.h"
#include "server_module.h"

namespace vtl {
namespace {

// MEMBERID_NIL asks the platform about the type itself instead of one of its members, so a call
// without a member gives the type's own name.
std::string NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL) {
    Bstr name;
    type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr);
    return name.Ansi();
}

// The structure is copied into the return value before the guard hands the original back to the
// type, so callers have nothing to release.
TYPEATTR AttributesOf(ITypeInfo& type) {
    TYPEATTR* attributes = nullptr;
    REQUIRE(type.GetTypeAttr(&attributes) == S_OK);
    const ScopeExit release([&] { type.ReleaseTypeAttr(attributes); });
    return *attributes;
}

/// Tells an enumeration from an alias, and a standard type from a copy of it.
std::string ReferenceText(ITypeInfo& owner, HREFTYPE reference) {
    InterfacePtr<ITypeInfo> type;
    // A reference number has a meaning only for the type that handed it out, so the owner must be
    // the one whose description holds it.
    REQUIRE(owner.GetRefTypeInfo(reference, type.Put()) == S_OK);
    InterfacePtr<ITypeLib> library;
    UINT index = 0;
    REQUIRE(type->GetContainingTypeLib(library.Put(), &index) == S_OK);
    Bstr libraryName;
    library->GetDocumentation(MEMBERID_NIL, libraryName.Put(), nullptr, nullptr, nullptr);
    const std::string kind = AttributesOf(*type).typekind == TKIND_ENUM ? "enum " : "";
    return kind + (libraryName.Ansi() == "stdole" ? "stdole." : "") + NameOf(*type);
}

// A pointer is written as its target plus a star, so VT_PTR to the standard Font becomes
// "stdole.Font*". IUnknown and IDispatch carry their star in the table, since their codes already
// stand for pointers. A code that the table lacks makes at() throw, which fails the test.
std::string TypeText(ITypeInfo& owner, const TYPEDESC& type) {
    static const std::map<VARTYPE, std::string> names{
        {VT_VOID, "void"},       {VT_I2, "short"},       {VT_I4, "long"},           {VT_R4, "float"},
        {VT_BSTR, "BSTR"},       {VT_BOOL, "bool"},      {VT_UNKNOWN, "IUnknown*"}, {VT_DISPATCH, "IDispatch*"},
        {VT_VARIANT, "VARIANT"}, {VT_HRESULT, "HRESULT"}};
    if (type.vt == VT_PTR) return TypeText(owner, *type.lptdesc) + "*";
    return type.vt == VT_USERDEFINED ? ReferenceText(owner, type.hreftype) : names.at(type.vt);
}

std::string ParametersText(ITypeInfo& owner, const FUNCDESC& function) {
    // GetNames puts the function's own name first, so parameter i has its name at i + 1. The value
    // assigned by a property put has no name; its entry stays null, and only the type is written,
    // as in "put void BackColor(stdole.OLE_COLOR)".
    std::vector<BSTR> rawNames(function.cParams + 1);
    UINT count = 0;
    owner.GetNames(function.memid, rawNames.data(), static_cast<UINT>(rawNames.size()), &count);
    std::vector<Bstr> names;
    for (BSTR name : rawNames) names.push_back(Bstr::Adopt(name));

    std::string text;
    for (int i = 0; i < function.cParams; ++i) {
        if (i > 0) text += ", ";
        text += TypeText(owner, function.lprgelemdescParam[i].tdesc);
        if (!names[i + 1].IsEmpty()) text += " " + names[i + 1].Ansi();
        // Optional parameters are counted from the end: with two parameters and one optional, only
        // i = 1 gets the mark, as in "AddItem(BSTR Item, VARIANT Index?)".
        if (i >= function.cParams - function.cParamsOpt) text += "?";
    }
    return text;
}

DWORD HelpStringContextOf(ITypeInfo& type, MEMBERID member) {
    const auto documented = Query<ITypeInfo2>(&type);
    REQUIRE(documented);
    DWORD context = 0;
    REQUIRE(documented->GetDocumentation2(member, 0, nullptr, &context, nullptr) == S_OK);
    return context;
}

/// Follows pointers down to the type that they point at.
void RequireResolved(ITypeInfo& owner, const TYPEDESC& type) {
    if (type.vt == VT_PTR) return RequireResolved(owner, *type.lptdesc);
    if (type.vt != VT_USERDEFINED) return;
    InterfacePtr<ITypeInfo> target;
    REQUIRE(owner.GetRefTypeInfo(type.hreftype, target.Put()) == S_OK);
}

FunctionView DescribeFunction(ITypeInfo& owner, const FUNCDESC& function) {
    static const std::map<INVOKEKIND, std::string> kinds{
        {INVOKE_FUNC, ""}, {INVOKE_PROPERTYGET, "get "}, {INVOKE_PROPERTYPUT, "put "}, {INVOKE_PROPERTYPUTREF, "set "}};
    // The platform gives a method's place in the table in bytes. Dividing by the pointer size
    // makes it a slot that is the same for both widths: 56 / 8 and 28 / 4 are both 7.
    FunctionView view{.dispid = function.memid,
                      .name = NameOf(owner, function.memid),
                      .kind = function.invkind,
                      .flags = function.wFuncFlags,
                      .slot = function.oVft / static_cast<int>(sizeof(void*))};
    view.declaration = kinds.at(function.invkind) + TypeText(owner, function.elemdescFunc.tdesc) + " " + view.name +
                       "(" + ParametersText(owner, function) + ")";
    Bstr help;
    owner.GetDocumentation(function.memid, nullptr, help.Put(), &view.helpContext, nullptr);
    view.help = help.Ansi();
    view.helpStringContext = HelpStringContextOf(owner, function.memid);
    return view;
}

}  // namespace

InterfacePtr<ITypeLib> LoadServerLibrary() {
    InterfacePtr<ITypeLib> library;
    REQUIRE(LoadTypeLibEx(ServerFile, REGKIND_NONE, library.Put()) == S_OK);
    return library;
}

InterfacePtr<ITypeInfo> FindType(const std::string& name) {
    const auto library = LoadServerLibrary();
    InterfacePtr<ITypeInfo> type;
    for (UINT i = 0; library->GetTypeInfo(i, type.Put()) == S_OK; ++i) {
        if (NameOf(*type) == name) return type;
    }
    // FAIL leaves by an exception, so the return below it only satisfies the compiler.
    FAIL("no type is called ", name);
    return nullptr;
}

TypeView Describe(ITypeInfo& type) {
    // The members of IUnknown and IDispatch, which a dual interface lists before its own, are numbered from here.
    constexpr MEMBERID FirstInherited = 0x60000000;

    const TYPEATTR attributes = AttributesOf(type);
    TypeView view{NameOf(type), attributes.guid, attributes.typekind, attributes.wTypeFlags};
    Bstr help;
    type.GetDocumentation(MEMBERID_NIL, nullptr, help.Put(), &view.helpContext, nullptr);
    view.help = help.Ansi();
    view.helpStringContext = HelpStringContextOf(type, MEMBERID_NIL);
    if (attributes.typekind == TKIND_ALIAS) RequireResolved(type, attributes.tdescAlias);
    // A dual interface also names its table of methods, at index -1.
    const bool dual = attributes.typekind == TKIND_DISPATCH && (attributes.wTypeFlags & TYPEFLAG_FDUAL);
    for (int i = dual ? -1 : 0; i < attributes.cImplTypes; ++i) {
        HREFTYPE reference = 0;
        InterfacePtr<ITypeInfo> implemented;
        // The cast turns -1 into the largest UINT, which is the index that the platform expects
        // for the table side of a dual interface.
        REQUIRE(type.GetRefTypeOfImplType(static_cast<UINT>(i), &reference) == S_OK);
        REQUIRE(type.GetRefTypeInfo(reference, implemented.Put()) == S_OK);
    }
    for (UINT i = 0; i < attributes.cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        REQUIRE(type.GetFuncDesc(i, &function) == S_OK);
        const ScopeExit release([&] { type.ReleaseFuncDesc(function); });
        // Member ids are signed, so standard ones such as DISPID_NEWENUM, which is -4, also lie
        // below the limit and are kept.
        if (function->memid < FirstInherited) view.functions.push_back(DescribeFunction(type, *function));
    }
    for (UINT i = 0; i < attributes.cVars; ++i) {
        VARDESC* variable = nullptr;
        REQUIRE(type.GetVarDesc(i, &variable) == S_OK);
        const ScopeExit release([&] { type.ReleaseVarDesc(variable); });
        // Only constants are expected among the variables; a property declared as a variable would
        // stop the test here, before its value is read as a long.
        REQUIRE(variable->varkind == VAR_CONST);
        view.constants.emplace_back(NameOf(type, variable->memid), V_I4(variable->lpvarValue));
    }
    return view;
}

std::vector<TypeView> DescribeAll() {
    const auto library = LoadServerLibrary();
    std::vector<TypeView> types;
    InterfacePtr<ITypeInfo> type;
    for (UINT i = 0; library->GetTypeInfo(i, type.Put()) == S_OK; ++i) types.push_back(Describe(*type));
    return types;
}

}  // namespace vtl
