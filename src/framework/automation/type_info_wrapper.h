/*
 * Stands in front of another ITypeInfo and forwards its calls, changing only the help file name in
 * GetDocumentation. There the inner object answers first, and the owning control may then replace
 * the name. Records, names and type libraries come straight from the inner object, so whatever was
 * borrowed through the wrapper has to go back through it to the same inner object.
 */
#pragma once

#include "framework/automation/auto_object.h"
#include "framework/win32/guard.h"

namespace vtl {

/// The type information that a control hands out. It is the real one, except that the control may name another help
/// file.
class TypeInfoWrapper : public ComObject<ITypeInfo> {
public:
    // Both objects are held by counted pointers, so a client that keeps this type information also
    // keeps the control alive.
    TypeInfoWrapper(ITypeInfo& inner, AutoObject& owner) : inner_(&inner), owner_(&owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // The wrapper's own interfaces come first, so that a request for ITypeInfo gets the
        // wrapper. Only E_NOINTERFACE passes the request on, and calls through a pointer obtained
        // that way go directly to the inner object.
        const HRESULT own = ComObject::QueryInterface(iid, out);
        return own == E_NOINTERFACE ? inner_->QueryInterface(iid, out) : own;
    }

    STDMETHODIMP GetDocumentation(MEMBERID member, BSTR* name, BSTR* text, DWORD* context, BSTR* helpFile) override {
        const HRESULT result = inner_->GetDocumentation(member, name, text, context, helpFile);
        // Callers may pass null for texts they do not want, and a type library may have no help
        // file; neither case has a name to replace. The result stays that of the inner call
        // whether or not the name changes.
        if (SUCCEEDED(result) && helpFile && *helpFile) GuardVoid([&] { UseAlternateFile(*helpFile); });
        return result;
    }

    STDMETHODIMP GetTypeAttr(TYPEATTR** out) override { return inner_->GetTypeAttr(out); }
    STDMETHODIMP GetTypeComp(ITypeComp** out) override { return inner_->GetTypeComp(out); }
    STDMETHODIMP GetFuncDesc(UINT index, FUNCDESC** out) override { return inner_->GetFuncDesc(index, out); }
    STDMETHODIMP GetVarDesc(UINT index, VARDESC** out) override { return inner_->GetVarDesc(index, out); }
    STDMETHODIMP GetNames(MEMBERID member, BSTR* names, UINT room, UINT* count) override {
        return inner_->GetNames(member, names, room, count);
    }
    STDMETHODIMP GetRefTypeOfImplType(UINT index, HREFTYPE* out) override {
        return inner_->GetRefTypeOfImplType(index, out);
    }
    STDMETHODIMP GetImplTypeFlags(UINT index, INT* flags) override { return inner_->GetImplTypeFlags(index, flags); }
    STDMETHODIMP GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* members) override {
        return inner_->GetIDsOfNames(names, count, members);
    }
    STDMETHODIMP Invoke(PVOID instance, MEMBERID member, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        return inner_->Invoke(instance, member, flags, parameters, result, exception, argumentError);
    }
    STDMETHODIMP GetDllEntry(MEMBERID member, INVOKEKIND kind, BSTR* library, BSTR* name, WORD* ordinal) override {
        return inner_->GetDllEntry(member, kind, library, name, ordinal);
    }
    // The referenced type information is handed out unwrapped, so its GetDocumentation does not
    // consult the control.
    STDMETHODIMP GetRefTypeInfo(HREFTYPE type, ITypeInfo** out) override { return inner_->GetRefTypeInfo(type, out); }
    STDMETHODIMP AddressOfMember(MEMBERID member, INVOKEKIND kind, PVOID* out) override {
        return inner_->AddressOfMember(member, kind, out);
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, PVOID* out) override {
        return inner_->CreateInstance(outer, iid, out);
    }
    STDMETHODIMP GetMops(MEMBERID member, BSTR* out) override { return inner_->GetMops(member, out); }
    STDMETHODIMP GetContainingTypeLib(ITypeLib** out, UINT* index) override {
        return inner_->GetContainingTypeLib(out, index);
    }
    // The inner object made the record, so it must also free it; the same holds for the two
    // releases below.
    STDMETHODIMP_(void) ReleaseTypeAttr(TYPEATTR* attributes) override { inner_->ReleaseTypeAttr(attributes); }
    STDMETHODIMP_(void) ReleaseFuncDesc(FUNCDESC* function) override { inner_->ReleaseFuncDesc(function); }
    STDMETHODIMP_(void) ReleaseVarDesc(VARDESC* variable) override { inner_->ReleaseVarDesc(variable); }

private:
    void UseAlternateFile(BSTR& helpFile) const {
        RcString path = RcString::FromWide(helpFile);
        // The caller's string is touched only when the control has accepted another file.
        // SysReAllocString frees the old string as it puts the new one in its place, so the caller
        // still has exactly one string to free.
        if (owner_->AlternateFileName(path)) SysReAllocString(&helpFile, path.GetWide());
    }

    InterfacePtr<ITypeInfo> inner_;
    InterfacePtr<AutoObject> owner_;
};

}  // namespace vtl
