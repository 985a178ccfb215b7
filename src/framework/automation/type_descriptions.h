/*
 * Lends out the records of an ITypeInfo as unique pointers that return them by themselves. Each
 * accessor passes its fetching call to Borrow, which turns a failure into an exception and a
 * success into a holder, and the holder's deleter picks the release method by the record's type.
 */
#pragma once

#include <memory>

#include "framework/util/rc_string.h"
#include "framework/win32/bstr.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace detail {

struct ReturnToTypeInfo {
    // This pointer is not counted, so the type information must outlive every holder made from it.
    ITypeInfo* owner;

    void operator()(TYPEATTR* description) const { owner->ReleaseTypeAttr(description); }
    void operator()(FUNCDESC* description) const { owner->ReleaseFuncDesc(description); }
    void operator()(VARDESC* description) const { owner->ReleaseVarDesc(description); }
};

template <class Description, class Fetch>
auto Borrow(ITypeInfo& typeInfo, Fetch fetch) {
    Description* description = nullptr;
    // The throw comes before a holder exists, so nothing is released for a failed fetch.
    if (const HRESULT result = fetch(&description); FAILED(result)) throw HResultError{result};
    return std::unique_ptr<Description, ReturnToTypeInfo>(description, {&typeInfo});
}

}  // namespace detail

// Records that are borrowed from type information and given back by their holder. A failure throws HResultError.

inline auto AttributesOf(ITypeInfo& typeInfo) {
    return detail::Borrow<TYPEATTR>(typeInfo, [&](auto out) { return typeInfo.GetTypeAttr(out); });
}

inline auto FunctionOf(ITypeInfo& typeInfo, UINT index) {
    return detail::Borrow<FUNCDESC>(typeInfo, [&](auto out) { return typeInfo.GetFuncDesc(index, out); });
}

inline auto VariableOf(ITypeInfo& typeInfo, UINT index) {
    return detail::Borrow<VARDESC>(typeInfo, [&](auto out) { return typeInfo.GetVarDesc(index, out); });
}

/// Empty for an unknown member.
inline RcString NameOf(ITypeInfo& typeInfo, MEMBERID member) {
    // MEMBERID_NIL asks for the name of the type itself.
    Bstr name;
    if (FAILED(typeInfo.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr))) return {};
    return name.Ansi();
}

}  // namespace vtl
