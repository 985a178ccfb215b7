#include <doctest.h>

#include <string>

#include "framework/win32/com_object.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/guard.h"
#include "framework/win32/lifetime.h"
#include "framework/win32/variant.h"

namespace vtl {
namespace {

struct Persistent : ComObject<WithBases<IPersist>, IPropertyNotifySink> {
    ~Persistent() override { const InterfacePtr<IUnknown> duringDestruction(Unknown()); }
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP OnChanged(DISPID) override { return S_OK; }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

    Lifetime lifetime;
};

}  // namespace

TEST_CASE("a COM object has one identity and lives as long as any pointer or variant holds it") {
    auto object = MakeCom<Persistent>();
    const LifetimeWatch watch = object->lifetime.Watch();
    auto sink = object.As<IPropertyNotifySink>();
    CHECK(sink.As<IPersist>().As<IUnknown>().Get() == object->Unknown());
    CHECK_FALSE(sink.As<IDispatch>());

    Variant value(object->Unknown());
    object.Clear();
    sink.Assign(sink.Get());
    sink.Clear();
    CHECK_FALSE(watch.Destroyed());
    value = 1;
    CHECK(watch.Destroyed());
}

TEST_CASE("each copy of a blob variant keeps its bytes") {
    Variant blob = Variant::FromBlob({1, 2, 3});
    const Variant copy = blob;
    CHECK(blob.ChangeType(VT_I4) == DISP_E_TYPEMISMATCH);
    blob.Clear();
    CHECK(std::ranges::equal(BlobBytes(copy), std::array{1, 2, 3}));
}

TEST_CASE("texts keep their accents and embedded NULs through a BSTR") {
    const std::string text("caf\xE9\0\x80", 6);
    CHECK(Bstr(text).View().size() == 6);
    CHECK(Bstr(text).Ansi() == text);
}

TEST_CASE("the exception boundary turns exceptions into results") {
    CHECK(Guard([]() -> HRESULT { throw HResultError{E_ACCESSDENIED}; }) == E_ACCESSDENIED);
    CHECK(Guard([]() -> HRESULT { throw std::bad_alloc(); }) == E_OUTOFMEMORY);
    CHECK(GuardOr(-1, []() -> int { throw 0; }) == -1);
}

TEST_CASE("an edit box's selection is read whole past 65,535 characters") {
    const HWND edit = CreateWindowExA(0, "EDIT", nullptr, WS_POPUP | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 200, 40,
                                      nullptr, nullptr, nullptr, nullptr);
    REQUIRE(edit);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    const std::string text(70000, 'a');
    SetWindowTextA(edit, text.c_str());
    SendMessageA(edit, EM_SETSEL, 65600, 69999);
    const EditSelection selection = EditSelectionOf(edit);
    CHECK(selection.start == 65600);
    CHECK(selection.end == 69999);
    DestroyWindow(edit);
}

}  // namespace vtl
