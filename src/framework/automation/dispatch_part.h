#pragma once

#include "framework/automation/auto_object.h"

namespace vtl {

class MemberTable;

/// The IDispatch of an automation object: turns late-bound calls into calls of the owner's property and method
/// operations, and its error record into exception information.
class DispatchPart : public InterfacePart<IDispatch, AutoObject> {
public:
    using InterfacePart::InterfacePart;

    /// Fetches the class's description of its default interface, which the first call does too. E_FAIL without one.
    [[nodiscard]] HRESULT Init();
    /// Whether a call through `Invoke` is running.
    bool IsBusy() const { return busy_; }
    /// Empty for an unknown member.
    RcString GetMemberName(MEMBERID member);
    RcString GetMemberDocString(MEMBERID member, DWORD* helpContext = nullptr, BSTR* helpFile = nullptr);

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

private:
    const MemberTable* members_ = nullptr;
    ITypeInfo* typeInfo_ = nullptr;  ///< The descriptor holds it.
    bool busy_ = false;
};

/// An automation object with a dispatch interface.
class DispatchObject : public AutoObject {
public:
    DispatchPart* GetDispatchPart() override { return &dispatch_; }

protected:
    using AutoObject::AutoObject;

private:
    DispatchPart dispatch_{*this};
};

}  // namespace vtl
