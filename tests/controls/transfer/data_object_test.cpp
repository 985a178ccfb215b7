#include <doctest.h>
#include <shlobj.h>

#include "drag_fixture.h"
#include "framework/win32/storage_medium.h"
#include "resources/dual_interfaces.h"

namespace vtl::test {
namespace {

TEST_CASE("data object: the source's takes any value as text, and no other format") {
    DragFixture combos;
    const ScriptObject data = combos.Offered();
    CHECK(combos.log == "StartDrag ");
    CHECK(data.TryCall("GetData", {1}).result == E_UNEXPECTED);

    data.Call("SetData", {123});
    CHECK(data.TryCall("SetData", {"x", 2}).result == E_INVALIDARG);
    // Left out, the value is no value, and no text; Empty stores nothing.
    CHECK(data.TryCall("SetData").result == DISP_E_TYPEMISMATCH);
    CHECK(data.TryCall("SetData", {Variant::Missing(), 1}).result == DISP_E_TYPEMISMATCH);
    data.Call("SetData", {Variant(), 1});
    for (const int format : {0, 1}) CHECK(data.Call("GetData", {format}) == "123");
    CHECK(data.TryCall("GetData", {13}).result == E_UNEXPECTED);
    CHECK(data.Call("GetFormat", {1}) == true);
    // A format that the data object refuses fails the call with its refusal.
    CHECK(data.TryCall("GetFormat", {15}).result == E_INVALIDARG);
    CHECK(data.TryGet("Files").Error() == 6280);

    // It needs nothing of its control.
    combos.source.Close();
    const auto dual = Query<DataObject>(data.Dispatch());
    REQUIRE(dual->SetData(Variant("abc"), Variant::Missing()) == S_OK);
    Value text;
    REQUIRE(dual->GetData(1, &text) == S_OK);
    CHECK(text == "abc");
    CHECK(dual->Clear() == S_OK);
    CHECK(dual->GetData(1, text.Put()) == E_UNEXPECTED);
}

TEST_CASE("data object: OLE is offered one format, in one medium") {
    DragFixture combos;
    const auto data = Query<IDataObject>(combos.Offered().Dispatch());
    std::pair<FORMATETC, HRESULT> refusals[] = {
        {{CF_TEXT, nullptr, DVASPECT_ICON, 0, TYMED_FILE}, DV_E_LINDEX},
        {{CF_TEXT, nullptr, DVASPECT_ICON, -1, TYMED_FILE}, DV_E_DVASPECT},
        {{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM}, DV_E_TYMED},
        {GlobalFormat(CF_UNICODETEXT), E_INVALIDARG},
    };
    for (auto& [format, refusal] : refusals) CHECK(data->QueryGetData(&format) == refusal);

    FORMATETC text = GlobalFormat(CF_TEXT);
    const auto medium = [&] {
        StorageMedium given;
        CHECK(data->GetData(&text, &given) == S_OK);
        return given.tymed;
    };
    CHECK(medium() == TYMED_NULL);
    StorageMedium block(GlobalMemory(4));
    REQUIRE(data->SetData(&text, &block, FALSE) == S_OK);
    block = StorageMedium(GlobalMemory());
    for (int times = 0; times < 2; ++times) CHECK(medium() == TYMED_HGLOBAL);
    CHECK(data->SetData(&text, &block, TRUE) == E_UNEXPECTED);
    CHECK(medium() == TYMED_NULL);

    InterfacePtr<IEnumFORMATETC> formats;
    InterfacePtr<IEnumFORMATETC> clone;
    REQUIRE(data->EnumFormatEtc(DATADIR_GET, formats.Put()) == S_OK);
    FORMATETC listed[3]{};
    ULONG count = 0;
    CHECK(formats->Next(3, listed, &count) == S_FALSE);
    CHECK((count == 1 && listed[0].cfFormat == CF_TEXT));
    REQUIRE(formats->Clone(clone.Put()) == S_OK);
    CHECK(clone->Next(1, listed, nullptr) == S_FALSE);
    clone->Reset();
    CHECK(clone->Skip(1) == S_OK);
    CHECK(clone->Skip(5) == S_FALSE);
}

TEST_CASE("data object: the target's is read-only, and reads a text that lacks its terminator") {
    DragFixture combos;
    const std::string text(64, 'x');
    const ScriptObject data = combos.Received(*ForeignText(text));
    CHECK(data.Call("GetData", {1}) == text);
    CHECK(data.TryCall("SetData", {"y"}).result == E_NOTIMPL);
    CHECK(data.TryCall("Clear").result == E_NOTIMPL);
    CHECK(data.TryGet("Files").description == "Specified format doesn't match format of data");
}

TEST_CASE("data object: dropped files are a collection that is kept, late-bound and through its vtable") {
    DragFixture combos;
    const std::string longPath = "C:\\" + std::string(400, 'a');
    const ScriptObject data = combos.Received(*ForeignFiles({"C:\\one.txt", longPath}));
    CHECK(data.Call("GetFormat", {15}) == true);
    CHECK(data.TryCall("GetFormat", {CF_BITMAP}).result == DV_E_FORMATETC);
    CHECK(data.Get("Files.Count") == 2);
    CHECK(data.Get("Files(1)") == longPath);
    CHECK(data.TryGet("Files.Item(2)").result == DISP_E_BADINDEX);
    data.Call("Files.Add", {"three"});
    CHECK(data.Each("Files").back() == "three");

    InterfacePtr<DataObjectFiles> files;
    REQUIRE(Query<DataObject>(data.Dispatch())->get_Files(files.Put()) == S_OK);
    CHECK(files->Remove(Variant("three")) == DISP_E_BADINDEX);
    CHECK(files->Remove(Variant(1)) == S_OK);
    CHECK(files->Add(Bstr(L"four").Get()) == S_OK);
    Bstr name;
    CHECK(files->get_Item(2, name.Put()) == S_OK);
    CHECK(name.Ansi() == "four");
    InterfacePtr<IUnknown> walker;
    CHECK(files->get_NewEnum(walker.Put()) == S_OK);
    CHECK(walker.As<IEnumVARIANT>());
    files->Clear();
    long count = -1;
    CHECK((files->get_Count(&count) == S_OK && count == 0));
}

TEST_CASE("data object: a file list whose names lie outside its block, or do not end in it, is refused") {
    DragFixture combos;
    const DROPFILES header{.pFiles = sizeof header};
    const std::string names = std::string("C:\\one.txt") + '\0';
    const auto withHeader = [](DROPFILES changed) {
        return std::string(reinterpret_cast<const char*>(&changed), sizeof changed);
    };
    const std::string blocks[] = {
        withHeader({.pFiles = 0x5E000000}) + names + '\0',
        withHeader({.pFiles = 4}) + names + '\0',
        withHeader(header) + names,
        withHeader({.pFiles = sizeof header, .fWide = TRUE}) + names + '\0',
        withHeader(header).substr(0, 10),
    };
    for (const std::string& block : blocks) {
        CAPTURE(&block - blocks);
        const auto data = MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_HDROP, block}});
        CHECK(combos.Received(*data).TryGet("Files").Error() == 6280);
    }
    const auto sound =
        MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_HDROP, withHeader(header) + names + '\0'}});
    CHECK(combos.Received(*sound).Get("Files(0)") == "C:\\one.txt");
}

TEST_CASE("data object: a long list of wide names is read whole, in order, in the ANSI code page") {
    DragFixture combos;
    constexpr int Count = 20'000;
    const DROPFILES header{.pFiles = sizeof header, .fWide = TRUE};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (int index = 0; index <= Count; ++index) {
        const std::wstring name = index < Count ? L"C:\\caf\u00e9\\" + std::to_wstring(index) : L"";
        block.append(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * sizeof(wchar_t));
    }
    const auto data = MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_HDROP, block}});
    const ScriptObject received = combos.Received(*data);
    CHECK(received.Get("Files.Count") == Count);
    CHECK(received.Get("Files(0)") == "C:\\caf\xE9\\0");
    CHECK(received.Get("Files(" + std::to_string(Count - 1) + ")") == "C:\\caf\xE9\\" + std::to_string(Count - 1));
}

}  // namespace
}  // namespace vtl::test
