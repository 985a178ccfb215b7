#include <doctest.h>

#include <string>

#include "framework/automation/dispatch_calls.h"
#include "framework/win32/com_object.h"
#include "support/container/simple_dispatch.h"

namespace vtl::test {
namespace {

/// Knows one member by name, and answers a text, a failure or a value that this module may not hold.
class Named : public ComObject<SimpleDispatch> {
public:
    Named(std::wstring member, HRESULT answer, VARTYPE type = VT_BSTR)
        : member_(std::move(member)), answer_(answer), type_(type) {}

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* dispid) override {
        if (member_ != names[0]) return DISP_E_UNKNOWNNAME;
        *dispid = 7;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        calledFlags = flags;
        // -1 means that no parameter block was passed, which differs from a block with 0
        // arguments.
        arguments = parameters ? static_cast<int>(parameters->cArgs) : -1;
        // A configured failure comes first, whatever the id, and leaves the result untouched.
        if (dispid != 7 || FAILED(answer_)) return FAILED(answer_) ? answer_ : DISP_E_MEMBERNOTFOUND;
        if (type_ == VT_BLOB) {
            // A provider's blob, which must not be taken for bytes of this module's own.
            result->vt = VT_BLOB;
            return S_OK;
        }
        // The result is overwritten without being cleared, and the new string belongs to the
        // caller.
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(L"Combo1");
        return answer_;
    }

    WORD calledFlags = 0;
    int arguments = -1;

private:
    std::wstring member_;
    HRESULT answer_;
    VARTYPE type_;
};

TEST_CASE("a member called by name is a method or a property read without arguments, and a failure leaves Empty") {
    const auto object = MakeCom<Named>(L"Name", S_OK);
    Variant result(5);
    dispatch::InvokeByName(object.Get(), L"Name", result);
    CHECK(object->calledFlags == (DISPATCH_METHOD | DISPATCH_PROPERTYGET));
    CHECK(object->arguments == 0);
    REQUIRE(result.vt == VT_BSTR);
    CHECK(std::wstring(result.bstrVal) == L"Combo1");

    // The result still holds "Combo1" from the call before, so Empty shows that a failed call
    // clears old content.
    dispatch::InvokeByName(object.Get(), L"Caption", result);
    CHECK(result.vt == VT_EMPTY);
    dispatch::InvokeByName(nullptr, L"Name", result);
    CHECK(result.vt == VT_EMPTY);

    Variant name;
    CHECK(dispatch::GetDispatchName(object.Get(), name) == S_OK);
    CHECK(name.vt == VT_BSTR);
    CHECK(dispatch::GetDispatchName(MakeCom<Named>(L"Name", DISP_E_EXCEPTION).Get(), name) == DISP_E_EXCEPTION);
    CHECK(name.vt == VT_EMPTY);
    CHECK(dispatch::GetDispatchName(MakeCom<Named>(L"Caption", S_OK).Get(), name) == DISP_E_UNKNOWNNAME);
    // Invoke itself succeeds here; it is the type of the answer that is refused, and the name is
    // left Empty.
    CHECK(dispatch::GetDispatchName(MakeCom<Named>(L"Name", S_OK, VT_BLOB).Get(), name) == DISP_E_BADVARTYPE);
    CHECK(name.vt == VT_EMPTY);
}

}  // namespace
}  // namespace vtl::test
