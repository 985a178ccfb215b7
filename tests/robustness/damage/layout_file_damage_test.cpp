#include <doctest.h>

#include <fstream>
#include <iterator>

#include "damage.h"
#include "design/design_menu.h"
#include "framework/win32/text.h"
#include "rich_controls.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

constexpr wchar_t DirectoryStream[] = L"VTLGMULT.LYT";
constexpr wchar_t FirstLayoutStream[] = L"1";

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A rich control that has saved itself as the layout "Rich" into a file of its own, which goes at the end.
struct LayoutAuthor : RichControl {
    explicit LayoutAuthor(ControlKind kind = ControlKind::List) : RichControl(kind) {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        path = std::string(folder) + "damaged" + std::to_string(GetCurrentProcessId()) + ".lyt";
        DeleteFileA(path.c_str());
        Put("LayoutFileName", path);
        Put("LayoutName", "Rich");
        Call("Layouts.Add", {"Rich"});
        // The system saves a picture that it has read a little otherwise than one that was made, so the author
        // starts from its own layout: then what it had can be compared byte for byte with what it has.
        Call("LoadLayout");
        Call("Layouts.Add", {"Rich"});
        sound = ReadFileBytes(path);
    }
    ~LayoutAuthor() { DeleteFileA(path.c_str()); }

    std::string Url() const { return "file:///" + path; }

    std::string path;
    Bytes sound;
};

/// Damages one stream of the compound file in place.
void DamageStream(const std::string& path, const wchar_t* name, DamageRound& damage) {
    constexpr DWORD Exclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    InterfacePtr<IStorage> storage;
    Require(StgOpenStorage(ToWide(path).c_str(), nullptr, Exclusive, nullptr, 0, storage.Put()), path);
    InterfacePtr<IStream> stream;
    Require(storage->OpenStream(name, nullptr, Exclusive, 0, stream.Put()), "a stream of the layout file");
    const Bytes bytes = damage.Damaged(BytesOf(*stream));
    stream.Clear();
    Require(storage->CreateStream(name, STGM_CREATE | Exclusive, 0, 0, stream.Put()), "a stream of the layout file");
    Require(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), "writing a stream");
}

/// Writes the author's file again, without one of its streams, or damaged in its directory or in its layout. The
/// compound file itself stays sound: it is the system's to read, and the system can loop forever over a damaged one.
void WriteDamagedFile(const LayoutAuthor& author, DamageRound& damage) {
    WriteFileBytes(author.path, author.sound);
    switch (damage.Pick(3)) {
        case 0: {
            const wchar_t* removed = damage.Pick(2) == 0 ? DirectoryStream : FirstLayoutStream;
            damage.Note(removed == DirectoryStream ? " without its directory" : " without its layout");
            constexpr DWORD Exclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
            InterfacePtr<IStorage> storage;
            Require(StgOpenStorage(ToWide(author.path).c_str(), nullptr, Exclusive, nullptr, 0, storage.Put()), "file");
            Require(storage->DestroyElement(removed), "removing a stream");
            break;
        }
        case 1:
            damage.Note(" the directory");
            DamageStream(author.path, DirectoryStream, damage);
            break;
        default: damage.Note(" the layout"); DamageStream(author.path, FirstLayoutStream, damage);
    }
}

Outcome LoadLayout(const ScriptObject& control) {
    control.Put("LayoutName", "Rich");
    return control.TryCall("LoadLayout");
}

void LoadIntoAuthor(ControlKind kind, const std::vector<int>& rounds) {
    LayoutAuthor author(kind);
    for (const int round : rounds) {
        DamageRound damage(500 + static_cast<unsigned>(kind), round);
        damage.Note(std::string(" ") + NameOf(kind));
        WriteDamagedFile(author, damage);
        INFO(damage.Name());
        const Bytes before = SaveToBytes(author.Unknown());
        const Bytes onDisk = ReadFileBytes(author.path);
        const Outcome loaded = LoadLayout(author);
        CHECK(ReadFileBytes(author.path) == onDisk);
        if (FAILED(loaded.result)) {
            CHECK_MESSAGE(IsExplained(loaded), "LoadLayout failed with " << std::hex << loaded.result);
            CHECK(SaveToBytes(author.Unknown()) == before);
            author.Settle();
        } else {
            CheckWorking(author, damage.Name());
            WriteFileBytes(author.path, author.sound);
            REQUIRE(LoadLayout(author).result == S_OK);
        }
    }
    // What the author had is still there to be saved.
    WriteFileBytes(author.path, author.sound);
    author.Put("Caption", "Again");
    author.Call("Layouts.Add", {"Rich"});
    RichControl reader(kind, NotOpened);
    reader.Open();
    reader.Put("LayoutFileName", author.path);
    REQUIRE(LoadLayout(reader).result == S_OK);
    CHECK(reader.Get("Caption") == "Again");
    CHECK(reader.Get("Columns.Count") == author.Get("Columns.Count"));
    CHECK(reader.Get("Columns(1).ValueItems.Count") == 3);
}

TEST_CASE("damage: a refused layout leaves the control that saved it as it was") {
    // A value that the list refuses, after others that it took.
    LoadIntoAuthor(ControlKind::List, RoundsToRun(4, {124}));
    LoadIntoAuthor(ControlKind::Combo, RoundsToRun(3));
}

/// The design menu's Load Layout, as a designer chooses it.
void RunLoadLayoutCommand(const LayoutAuthor& author) {
    SendMessageA(author.Window(), WM_COMMAND, design_command::LoadLayout, 0);
    author.Settle();
}

TEST_CASE("damage: the design menu's Load Layout refuses a damaged layout file with a message, and changes nothing") {
    for (const auto& [kind, rounds] :
         {std::pair{ControlKind::List, RoundsToRun(4)}, {ControlKind::Combo, RoundsToRun(3)}}) {
        LayoutAuthor author(kind);
        author.SetAmbient(DISPID_AMBIENT_USERMODE, false);
        author.Put("LayoutName", "Rich");
        for (const int round : rounds) {
            DamageRound damage(550 + static_cast<unsigned>(kind), round);
            damage.Note(std::string(" ") + NameOf(kind));
            WriteDamagedFile(author, damage);
            INFO(damage.Name());
            const Bytes before = SaveToBytes(author.Unknown());
            const Bytes onDisk = ReadFileBytes(author.path);
            ExpectedDialogs dialogs;
            RunLoadLayoutCommand(author);
            CHECK(ReadFileBytes(author.path) == onDisk);
            if (!dialogs.shown.empty()) {
                CHECK(dialogs.shown.size() == 1);
                CHECK(!dialogs.shown[0].text.empty());
                CHECK(SaveToBytes(author.Unknown()) == before);
                continue;
            }
            CheckWorking(author, damage.Name());
            WriteFileBytes(author.path, author.sound);
            RunLoadLayoutCommand(author);
            REQUIRE(dialogs.shown.empty());
        }
    }
}

TEST_CASE("damage: a damaged layout file loads into a new control, or is refused") {
    for (const auto& [kind, rounds] : {std::pair(ControlKind::List, 5), std::pair(ControlKind::Combo, 3)}) {
        LayoutAuthor author(kind);
        for (const int round : RoundsToRun(rounds)) {
            DamageRound damage(600 + static_cast<unsigned>(kind), round);
            damage.Note(std::string(" ") + NameOf(kind));
            WriteDamagedFile(author, damage);
            INFO(damage.Name());
            RichControl reader(kind, NotOpened);
            reader.Open();
            if (FAILED(reader.TryPut("LayoutFileName", author.path).result)) continue;
            const Outcome loaded = LoadLayout(reader);
            if (FAILED(loaded.result)) {
                CHECK_MESSAGE(IsExplained(loaded), "LoadLayout failed with " << std::hex << loaded.result);
                continue;
            }
            CheckWorking(reader, damage.Name());
        }
    }
}

/// Waits for the download of `LayoutUrl` to end; true when it brought a layout file.
bool AwaitDownload(ListFixture& list) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (!list.events.Named("LayoutReady").empty()) return true;
        if (!list.events.Named("Error").empty()) return false;
        Sleep(10);
        list.Settle();
    }
    FAIL("the download of the layout file never ended");
    return false;
}

TEST_CASE("damage: a damaged layout file that arrives from a URL loads, or is refused") {
    LayoutAuthor author;
    for (const int round : RoundsToRun(3)) {
        DamageRound damage(650, round);
        WriteDamagedFile(author, damage);
        INFO(damage.Name());
        ListFixture reader;
        reader.events.On("Error", [](const EventCall& call) { call.Set("Response", 0); });
        reader.Put("LayoutUrl", author.Url());
        if (!AwaitDownload(reader)) {
            CHECK(reader.events.Named("Error")[0].arguments[0] == 6166);
            continue;
        }
        const Outcome loaded = LoadLayout(reader);
        if (FAILED(loaded.result)) {
            CHECK_MESSAGE(IsExplained(loaded), "LoadLayout failed with " << std::hex << loaded.result);
            continue;
        }
        CheckWorking(reader, damage.Name());
    }
}

}  // namespace
}  // namespace vtl::test
