/*
 * Saves, lists, loads and removes named layouts through the control, and also opens the layout
 * file directly to check or damage what was stored. The file is a compound file: a directory
 * stream holds records of a four-byte id and a 32-byte name, and a layout's data lies in an
 * element named by its id. LayoutFixture supplies the path and removes the file before and after.
 * The direct access is exclusive, so a storage from OpenFile must be released before the control
 * uses the file again.
 */
#include <doctest.h>
#include <objsafe.h>

#include <fstream>

#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"
#include "framework/win32/text.h"
#include "support/container/script_host.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

// Structured storage opens a stream inside a storage only with exclusive sharing, so the same mode
// serves the file and its streams.
constexpr DWORD Exclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

/// A list whose layout file does not exist yet, and is deleted at the end.
struct LayoutFixture : ListFixture {
    // The process id keeps test processes apart, but two fixtures in one process share a path. As
    // the constructor deletes the file, a second fixture has to be built before the first one
    // saves.
    LayoutFixture() {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "layouts" + std::to_string(GetCurrentProcessId()) + ".lyt";
        DeleteFileA(path.c_str());
        Put("LayoutFileName", path);
    }
    ~LayoutFixture() { DeleteFileA(path.c_str()); }

    /// Saves a layout whose caption is its name.
    void Save(const std::string& name) const {
        // The caption has to be set before Add, since it is stored with the layout. Tests later
        // tell from it which layout was loaded.
        Put("Caption", name);
        Call("Layouts.Add", {name});
    }

    InterfacePtr<IStorage> OpenFile() const {
        InterfacePtr<IStorage> storage;
        Require(StgOpenStorage(ToWide(path).c_str(), nullptr, Exclusive, nullptr, 0, storage.Put()), path);
        return storage;
    }

    /// As in "2=b 1=a ".
    std::string StoredDirectory() const {
        const auto storage = OpenFile();
        InterfacePtr<IStream> stream;
        Require(storage->OpenStream(L"VTLGMULT.LYT", nullptr, Exclusive, 0, stream.Put()), "the directory");
        const Bytes bytes = BytesOf(*stream);
        std::string records;
        // Each pass takes one record of 36 bytes, the id and then the name field, so the stream
        // must hold whole records.
        for (ByteReader reader(bytes); reader.Remaining() > 0;) {
            records += std::to_string(reader.Read<std::uint32_t>()) + "=";
            records += reader.ReadText(32) + " ";
        }
        return records;
    }

    std::string Url() const { return "file:///" + path; }

    /// Replaces the file's directory, and reads it again.
    void WriteDirectory(const Bytes& bytes) const {
        {
            // The inner block releases the stream and the storage before the file name is put
            // again below; while they are held, the control could not open the file.
            const auto storage = OpenFile();
            InterfacePtr<IStream> stream;
            constexpr DWORD Replace = STGM_CREATE | Exclusive;
            Require(storage->CreateStream(L"VTLGMULT.LYT", Replace, 0, 0, stream.Put()), "the directory");
            Require(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), "the records");
        }
        Put("LayoutFileName", path);
    }

    std::string path;
};

std::string NamesOf(const ScriptObject& control) {
    std::string names;
    for (const Value& name : control.Each("Layouts")) names += name.Text() + " ";
    return names;
}

// Names the layout and then loads it. The outcome is handed back unchecked, so that tests can also
// expect an error.
Outcome Load(const ScriptObject& control, const char* name) {
    control.Put("LayoutName", name);
    return control.TryCall("LoadLayout");
}

TEST_CASE("Layouts: the newest comes first, and only the highest id is used again") {
    LayoutFixture list;
    for (const char* name : {"a", "b", "c", "B"}) list.Save(name);
    // Saving "B" replaced "b", as case is ignored; the old spelling and place remain.
    CHECK(NamesOf(list) == "c b a ");
    CHECK(list.Get("Layouts(\"B\")") == "b");

    // Index 0 is "c" with id 3, the highest, so "d" gets 3 again. Removing "b" then leaves 2
    // unused, and the next layout gets 4.
    list.Call("Layouts.Remove", {0});
    list.Save("d");
    CHECK(list.StoredDirectory() == "3=d 2=b 1=a ");
    list.Call("Layouts.Remove", {"b"});
    list.Save(std::string(31, 'e'));
    CHECK(list.StoredDirectory() == "4=" + std::string(31, 'e') + " 3=d 1=a ");

    // The stored name has 31 characters. The 35 given here still match it, cut to that length and
    // without regard to case.
    list.Call("Layouts.Remove", {std::string(35, 'E')});
    list.Put("LayoutFileName", list.path);
    CHECK(NamesOf(list) == "a d ");
    CHECK(list.TryGet("Layouts.Item(2)").Error() == DISP_E_BADINDEX);
    CHECK(list.TryCall("Layouts.Remove", {"b"}).Error() == DISP_E_BADINDEX);
    list.Put("LayoutFileName", "");
    CHECK(list.Get("Layouts.Count") == 0);
    CHECK(list.TryCall("Layouts.Add", {"a"}).Error() == 6166);
}

TEST_CASE("Layouts: Add refuses a name that the file cannot keep as given, and loses no layout") {
    LayoutFixture list;
    list.Save("a");
    list.Save(std::string(31, 'n'));
    const std::string before = list.StoredDirectory();
    struct Case {
        const char* what;
        Variant name;
        long error;
    };
    // A text that cannot be kept gives 5, and a value that is no text a type mismatch. The name
    // with a NUL is built with its length, 3, since it would otherwise end after "a".
    for (const auto& [what, name, error] : {Case{"empty", Variant(""), 5},
                                            {"a NUL inside", Variant(std::wstring_view(L"a\0b", 3)), 5},
                                            {"past what the file keeps", Variant(std::string(32, 'n')), 5},
                                            {"outside the code page", Variant(L"\u4e2d\u6587"), 5},
                                            {"a number", Variant(5), DISP_E_TYPEMISMATCH},
                                            {"Null", Variant::Null(), DISP_E_TYPEMISMATCH}}) {
        INFO(what);
        CHECK(list.TryCall("Layouts.Add", {name}).Error() == error);
    }
    CHECK(list.StoredDirectory() == before);

    list.Call("Layouts.Add", {Variant(L"Gr\u00f6\u00dfe")});
    ScriptHost host;
    host.Add("list", list.Dispatch());
    // A script passes a variable by reference, unlike the direct calls above, so this covers both
    // ways a name can arrive. The second call's type mismatch reaches the script as 13.
    host.Run(
        "name = \"kept\": list.Layouts.Add name\n"
        "On Error Resume Next: list.Layouts.Add 5: refused = Err.Number");
    CHECK(host.Global("refused") == 13);
    CHECK(list.Get("Layouts.Count") == 4);
    CHECK(list.Get("Layouts(1)") == Value(Variant(L"Gr\u00f6\u00dfe")));
}

TEST_CASE("Layouts: loading one keeps the rows, the size and the layout's own properties") {
    LayoutFixture list;
    list.Bind(100);
    list.Put("Columns(1).Caption", "Who");
    list.Save("first");
    list.Put("Columns(1).Caption", "Changed");
    list.Save("second");
    // Size and current row are changed after both saves, so a load that restored them from the
    // layout would be noticed.
    list.Move({0, 0, 300, 200});
    list.Put("Row", 3);
    CHECK(list.Get("Columns(1).Text") == "Row 4");

    CHECK(Load(list, "FIRST").Error() == 0);
    list.Settle();
    CHECK(list.Get("Caption") == "first");
    CHECK(list.Get("Columns(1).Caption") == "Who");
    CHECK(list.Get("LayoutName") == "FIRST");
    CHECK(list.Get("Columns(1).Text") == "Row 4");
    RECT bounds{};
    GetWindowRect(list.Window(), &bounds);
    CHECK(bounds.right - bounds.left == 300);
}

TEST_CASE("Layouts: two controls that save to one file lose nothing") {
    LayoutFixture one;
    // Built before anything is saved, because its constructor deletes the file the two share. "b"
    // must get id 2 after the other control's "a", so each save has to take account of what is in
    // the file by then.
    LayoutFixture other;
    one.Save("a");
    other.Save("b");
    one.Save("c");
    other.Call("Layouts.Remove", {"a"});
    CHECK(one.StoredDirectory() == "3=c 2=b ");
    CHECK(Load(one, "b").Error() == 0);
    CHECK(one.Get("Caption") == "b");
}

TEST_CASE("Layouts: a save that fails, or is not allowed, leaves the file as it was") {
    LayoutFixture list;
    list.Save("a");
    SUBCASE("the file is in use") {
        // Holds the file open exclusively until the subcase ends, so the save fails, and the
        // checks after the subcases can open it again.
        const auto open = list.OpenFile();
        CHECK(list.TryCall("Layouts.Add", {"b"}).Error() != 0);
    }
    SUBCASE("safe mode") {
        const auto safety = Query<IObjectSafety>(list.Unknown(), IID_IObjectSafety);
        constexpr DWORD Caller = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
        constexpr DWORD Data = INTERFACESAFE_FOR_UNTRUSTED_DATA;
        safety->SetInterfaceSafetyOptions(IID_IDispatch, Caller, Caller);
        safety->SetInterfaceSafetyOptions(IID_IPersistStorage, Data, Data);
        CHECK(list.TryCall("Layouts.Add", {"b"}).Error() == 6173);
        CHECK(list.TryCall("Layouts.Remove", {0}).Error() == 6173);
    }
    CHECK(NamesOf(list) == "a ");
    CHECK(list.StoredDirectory() == "1=a ");
    CHECK(Load(list, "a").Error() == 0);
}

TEST_CASE("Layouts: a damaged file gives its error and leaves the control usable") {
    LayoutFixture list;
    CHECK(Load(list, "a").Error() == 6166);
    list.Save("a");
    CHECK(Load(list, "unknown").Error() == 6166);
    // The storage is a temporary, released at the end of the statement, so the load on the next
    // line can open the file. The directory still lists "a", but its data is gone, which gives
    // 6167 and not the 6166 of an unknown name.
    list.OpenFile()->DestroyElement(L"1");
    CHECK(Load(list, "a").Error() == 6167);
    list.OpenFile()->DestroyElement(L"VTLGMULT.LYT");
    const Outcome withoutDirectory = Load(list, "a");
    CHECK(withoutDirectory.Error() == 6165);
    CHECK(withoutDirectory.description == "Invalid layout file");
    std::ofstream(list.path) << "no compound file";
    CHECK(HRESULT_FACILITY(Load(list, "a").result) == FACILITY_STORAGE);

    list.Bind(3);
    CHECK(list.CellText(1, 1) == "Row 2");
}

TEST_CASE("Layouts: a name that fills its field without an end is read up to the field's last byte") {
    LayoutFixture list;
    list.Save("a");
    ByteWriter record;
    record.Write<std::uint32_t>(1);
    // The name fills all 32 bytes with no terminating zero, and 31 characters are read. The record
    // has the id of the layout saved above, so loading the new name brings back the caption "a".
    record.WriteBytes(Bytes(32, 'n'));
    list.WriteDirectory(record.Take());
    CHECK(NamesOf(list) == std::string(31, 'n') + " ");
    CHECK(Load(list, std::string(31, 'n').c_str()).Error() == 0);
    CHECK(list.Get("Caption") == "a");
}

TEST_CASE("Layouts: a directory of thousands keeps its order when one more is saved") {
    constexpr int Count = 5'000;
    LayoutFixture list;
    list.Save("a");
    ByteWriter records;
    // A damaged directory holds the highest id of all, so that new ids start again from 0 and step over those taken.
    for (int index = 0; index < Count; ++index) {
        // The ids run UINT32_MAX, 0, 1 and so on to 4998, so the first free one is 4999, which
        // "new" must get.
        records.Write<std::uint32_t>(index == 0 ? UINT32_MAX : index - 1);
        // 7919 and 5000 have no common factor, so the names are a shuffled set without duplicates.
        // "LAYOUT17" therefore replaces one entry, and the count grows only by "new".
        records.WriteText("Layout" + std::to_string(index * 7919 % Count), 32);
    }
    list.WriteDirectory(records.Take());
    const std::string before = NamesOf(list);
    list.Save("LAYOUT17");
    list.Save("new");
    CHECK(list.Get("Layouts.Count") == Count + 1);
    CHECK(NamesOf(list) == "new " + before);
    CHECK(list.StoredDirectory().starts_with(std::to_string(Count - 1) + "=new "));
}

// Polls for up to about five seconds, then insists on exactly one such event; a second one fails
// as well.
void AwaitEvent(ListFixture& list, const char* name) {
    for (int attempt = 0; attempt < 500 && list.events.Named(name).empty(); ++attempt) {
        Sleep(10);
        list.Settle();
    }
    REQUIRE(list.events.Named(name).size() == 1);
}

TEST_CASE("Layouts: one arrives from a URL") {
    LayoutFixture author;
    author.Save("a");
    ListFixture list{NotOpened};
    SUBCASE("that a script sets") {
        list.Open();
        // A file name is set first, so that the empty one checked below shows that the URL has
        // taken its place.
        list.Put("LayoutFileName", "other.lyt");
        list.Put("LayoutUrl", author.Url());
    }
    SUBCASE("that was saved with the form") {
        author.Put("LayoutUrl", author.Url());
        // Clears the caption before the form is saved, so the "a" read at the end can only come
        // from the loaded layout.
        author.Put("Caption", "");
        list.Open(SaveToBytes(author.Unknown()));
    }
    AwaitEvent(list, "LayoutReady");
    // With the source file gone, listing and loading must work from what was downloaded.
    DeleteFileA(author.path.c_str());
    CHECK(list.Get("LayoutFileName") == "");
    CHECK(NamesOf(list) == "a ");
    CHECK(Load(list, "a").Error() == 0);
    CHECK(list.Get("Caption") == "a");
    CHECK(list.Get("LayoutUrl") == author.Url());
}

TEST_CASE("Layouts: a download that is no layout file is reported through the Error event") {
    LayoutFixture list;
    std::ofstream(list.path) << "no compound file";
    list.events.On("Error", [](const EventCall& call) { call.Set("Response", 0); });
    list.Put("LayoutUrl", list.Url());
    AwaitEvent(list, "Error");
    CHECK(list.events.Named("Error")[0].arguments[0] == 6166);
}

}  // namespace
}  // namespace vtl::test
