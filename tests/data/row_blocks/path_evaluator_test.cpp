#include <doctest.h>

#include "data/row_blocks/path_evaluator.h"
#include "data/row_blocks/row_block_host.h"
#include "framework/win32/bstr.h"
#include "framework/win32/com_object.h"
#include "support/container/simple_dispatch.h"

namespace vtl::test {
namespace {

constexpr DISPID Itself = 1;
constexpr DISPID Refusal = 2;

/// An object whose default member is the object again, and with a member that raises an exception.
class Mirror : public ComObject<SimpleDispatch> {
public:
    explicit Mirror(SCODE refusal) : refusal_(refusal) {}

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        ++lookedUp;
        const std::wstring_view name = *names;
        *ids = name == L"Itself" ? Itself : name == L"Refusal" ? Refusal : DISPID_UNKNOWN;
        return *ids == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* value, EXCEPINFO* exception,
                        UINT*) override {
        if (member == Refusal) {
            *exception = {.wCode = 1001, .bstrDescription = SysAllocString(L"refused"), .scode = refusal_};
            return DISP_E_EXCEPTION;
        }
        ++invoked;
        *value = {};
        value->vt = VT_DISPATCH;
        value->pdispVal = this;
        AddRef();
        return S_OK;
    }

    int invoked = 0;
    int lookedUp = 0;

private:
    SCODE refusal_;
};

/// A control that has nothing but its automation object.
class MirrorHost final : public RowBlockHost {
public:
    explicit MirrorHost(SCODE refusal) : mirror(MakeCom<Mirror>(refusal)) {}

    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    RcString DisplayName() const override { return {}; }
    RcString Caption() const override { return {}; }
    InterfacePtr<IDispatch> Dispatch() const override { return mirror.As<IDispatch>(); }
    InterfacePtr<IDispatch> Extender() const override { return {}; }
    RowBlockSourceList& RowBlockSources() override { throw std::logic_error("not asked for"); }
    int ColumnCount() const override { return 0; }
    HRESULT GetFieldDescription(int, FieldDescription&) override { return E_FAIL; }
    HRESULT SeekCache(Blob&, int) override { return E_FAIL; }
    HRESULT OpenCache(RowCache&) override { return E_FAIL; }
    HRESULT ReadCacheBookmark(RowCache&, int, Variant&) override { return E_FAIL; }
    HRESULT ReadCacheValue(RowCache&, int, int, Variant&) override { return E_FAIL; }

    const InterfacePtr<Mirror> mirror;
};

TEST_CASE("path evaluator: a default member that never ends, and an exception without a code, are failures") {
    for (const SCODE refusal : {S_OK, E_ACCESSDENIED}) {
        CAPTURE(refusal);
        MirrorHost host(refusal);
        PathEvaluator evaluator(*host.mirror, host);
        VARIANT value{};
        BSTR error = nullptr;

        CHECK(FAILED(evaluator.Evaluate(L"Itself", &value, &error)));
        CHECK(value.vt == VT_EMPTY);
        CHECK(host.mirror->invoked < 100);
        SysFreeString(error);

        CHECK(evaluator.Evaluate(L"Refusal", &value, &error) == (refusal ? refusal : DISP_E_EXCEPTION));
        CHECK(value.vt == VT_EMPTY);
        CHECK(Bstr::Adopt(error).Ansi() == "refused");
    }
}

TEST_CASE("path evaluator: a name with a space or a sign in it is refused before anything is looked up") {
    MirrorHost host(S_OK);
    PathEvaluator evaluator(*host.mirror, host);
    for (const wchar_t* path :
         {L"Itself ", L" Itself", L"It self", L"Itself (1)", L"Itself.Refusal ", L"Itself.\tRefusal", L"Itself)",
          L"Itself\"x\"", L"Itself-1", L"Itself,Refusal", L"Itself(1) .Refusal"}) {
        CAPTURE(Bstr(path).Ansi());
        VARIANT value{};
        BSTR error = nullptr;
        CHECK(evaluator.Evaluate(path, &value, &error) == DISP_E_UNKNOWNNAME);
        CHECK(value.vt == VT_EMPTY);
        CHECK_FALSE(error);
    }
    CHECK(host.mirror->lookedUp == 0);

    // Names in other scripts, and underscores, are names.
    VARIANT value{};
    BSTR error = nullptr;
    CHECK(evaluator.Evaluate(L"Fl\u00e4che_2", &value, &error) == DISP_E_UNKNOWNNAME);
    CHECK(evaluator.Evaluate(L"Itself(1).Refusal", &value, &error) == DISP_E_EXCEPTION);
    SysFreeString(error);
    CHECK(host.mirror->lookedUp > 1);
}

}  // namespace
}  // namespace vtl::test
