/*
 * Tests the control library from outside, as an installer or a container meets it: by loading it,
 * calling its exports, running regsvr32 and creating its controls by name. The registry is the
 * state these tests share, so those that compare it first unregister what earlier tests may have
 * left, then take a snapshot of HKEY_CLASSES_ROOT as sorted lines and compare a second one at the
 * end. Libraries must be unregistered before that comparison and unloaded before their files are
 * deleted. The language tests set the locale either as an argument or on the container, before the
 * control opens.
 */
#include <comcat.h>
#include <doctest.h>

#include <set>

#include "framework/server/registry_key.h"
#include "framework/win32/com_object.h"
#include "framework/win32/com_text.h"
#include "framework/win32/scope_exit.h"
#include "grid/api/grid_window.h"
#include "resources/guids.h"
#include "resources/string_ids.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

// A language identifier serves as a locale identifier here, because the default sort order adds
// nothing to it.
constexpr LCID English = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LCID Austrian = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN);
constexpr LCID French = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);

// Asks the library's documentation export for a text, without a type library or type information.
// The call has to answer S_OK even for a context without a text; the string is then null, which
// callers check.
Bstr HelpString(const ServerLibrary& server, LCID locale, DWORD context) {
    using Entry = HRESULT(WINAPI*)(ITypeLib*, ITypeInfo*, LCID, DWORD, BSTR*);
    // GetProcAddress answers a pointer of a generic function type. Going through void (*)() makes
    // the change of signature explicit in two steps.
    const auto entry =
        reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(server.Module(), "DLLGetDocumentation")));
    REQUIRE(static_cast<bool>(entry));
    Bstr text;
    CHECK(entry(nullptr, nullptr, locale, context, text.Put()) == S_OK);
    return text;
}

/// Each key below `key`, and each of their values, as a line of text that begins with the key's path.
void ReadKeyTree(HKEY key, const std::string& path, std::set<std::string>& lines) {
    // The values of the key itself come first, then its subkeys. Each loop counts the index up
    // until the call reports something other than success, which it does at the end of the list.
    for (DWORD index = 0;; ++index) {
        // The lengths are set anew on each turn, because the call replaces them with the lengths
        // of what it read.
        char name[16'384];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        BYTE data[16'384];
        DWORD size = sizeof data;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        // The type and the data are part of the line, so a changed value counts as a difference.
        // The data is taken by size and not up to a zero byte: the string "a" of type 1 gives
        // "1:a" followed by its terminating zero.
        lines.insert(path + " | " + name + " = " + std::to_string(type) + ":" +
                     std::string(reinterpret_cast<const char*>(data), size));
    }
    for (DWORD index = 0;; ++index) {
        // A key name has at most 255 characters, which leaves room for the terminating zero.
        char name[256];
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY opened = nullptr;
        // A key that cannot be opened for reading is passed over together with all that lies below
        // it, and the walk goes on with the next.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &opened) != ERROR_SUCCESS) continue;
        const OwnedKey subkey(opened);
        const std::string subpath = path + "\\" + name;
        lines.insert(subpath);
        ReadKeyTree(subkey.Get(), subpath, lines);
    }
}

// The root has an empty path, so the line of a top-level key begins with a backslash.
std::set<std::string> ClassesRoot() {
    std::set<std::string> lines;
    ReadKeyTree(HKEY_CLASSES_ROOT, "", lines);
    return lines;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

/// Fails with the keys that were added or removed since `before` was read.
void CheckClassesRootIs(const std::set<std::string>& before) {
    const std::set<std::string> after = ClassesRoot();
    std::vector<std::string> added, removed;
    // Both differences need sorted input, which the sets provide. With a and b before and b and c
    // after, c was added and a removed. A value whose data changed appears in both lists, since
    // its old and new lines differ.
    std::ranges::set_difference(after, before, std::back_inserter(added));
    std::ranges::set_difference(before, after, std::back_inserter(removed));
    CHECK_MESSAGE(added.empty(), Lines(added));
    CHECK_MESSAGE(removed.empty(), Lines(removed));
}

/// Runs a program of the system as a user would from a command prompt, and answers its exit code.
DWORD RunCommand(std::string command) {
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    // The function takes the command by value because CreateProcessA wants a writable buffer. With
    // no application name given, the first word of the command is the program, looked up on the
    // search path.
    REQUIRE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    const OwnedFile program(process.hProcess);
    const OwnedFile thread(process.hThread);
    // There is no time limit, so a program that waits for the user would hold up the test run.
    // That is why regsvr32 is called with /s, which keeps its message boxes away.
    WaitForSingleObject(program.Get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(program.Get(), &code);
    return code;
}

TEST_CASE("server: help strings come from the satellite of the language, or else from the server") {
    const ServerLibrary server("vtll7.dll");
    // A help context is a base plus the number of a string.
    constexpr DWORD Context = string_id::HelpContextBase + string_id::ValuesPage;
    CHECK(HelpString(server, English, Context).Ansi() == "Values");
    CHECK(HelpString(server, Austrian, Context).Ansi() == "Werte");
    CHECK(HelpString(server, French, Context).Ansi() == "Values");
    CHECK(HelpString(server, 0, Context).Ansi() == "Values");
    // None of these names a text. The last shares its low 16 bits with the valid context, so it
    // would find "Values" if the number were cut to 16 bits on the way.
    for (const DWORD unknown : {DWORD{0}, string_id::HelpContextBase + 5, Context + 0x10000}) {
        CHECK(HelpString(server, English, unknown).Get() == nullptr);
    }
}

TEST_CASE("server: unloading takes the window classes away") {
    WNDCLASSA description;
    // The second round shows that the class can be registered again after it was taken away.
    for (int round = 0; round < 2; ++round) {
        {
            // The inner block ends the library's use before the lookup that must fail. That lookup
            // passes null because the module handle is no longer valid by then.
            const ServerLibrary server("vtll7.dll");
            CHECK(GetClassInfoA(server.Module(), GridClassName, &description));
        }
        CHECK_FALSE(GetClassInfoA(nullptr, GridClassName, &description));
    }
}

TEST_CASE("server: the list registers as a control that needs nothing of its container and has no verbs") {
    const ServerLibrary server("vtll7.dll");
    REQUIRE(server.Call("DllRegisterServer") == S_OK);
    const std::string key = std::string("CLSID\\") + GuidToString(clsid::VtlList).Text();
    CHECK(RegistryKey::Exists("VantleList70.VtlList"));
    CHECK(RegistryKey::Exists(key + "\\Implemented Categories\\" + GuidToString(CATID_Control).Text()));
    // A required category would tell containers what they must support before they may host the
    // control, so the key has to be absent.
    CHECK_FALSE(RegistryKey::Exists(key + "\\Required Categories"));
    CHECK_FALSE(RegistryKey::Exists(key + "\\verb\\0"));
    DWORD status = 0;
    // Reads the status from the registry, so it has to come between registering and unregistering.
    // The whole value is compared, so any flag gained or lost fails the test.
    CHECK(OleRegGetMiscStatus(clsid::VtlList, DVASPECT_CONTENT, &status) == S_OK);
    CHECK(status == 0x28191);

    CHECK(server.Call("DllUnregisterServer") == S_OK);
    CHECK_FALSE(RegistryKey::Exists(key));
}

/// A component categories manager that refuses every write, as one whose keys the installing user may not change.
struct RefusingCategories : ComObject<ICatRegister> {
    STDMETHODIMP RegisterCategories(ULONG, CATEGORYINFO*) override { return Refuse(); }
    STDMETHODIMP UnRegisterCategories(ULONG, CATID*) override { return Refuse(); }
    STDMETHODIMP RegisterClassImplCategories(REFCLSID, ULONG, CATID*) override { return Refuse(); }
    STDMETHODIMP UnRegisterClassImplCategories(REFCLSID, ULONG, CATID*) override { return Refuse(); }
    STDMETHODIMP RegisterClassReqCategories(REFCLSID, ULONG, CATID*) override { return Refuse(); }
    STDMETHODIMP UnRegisterClassReqCategories(REFCLSID, ULONG, CATID*) override { return Refuse(); }
    // All six methods end here, so the count covers every kind of write.
    HRESULT Refuse() {
        ++refused;
        return E_ACCESSDENIED;
    }
    int refused = 0;

    // COM creates objects through a class factory, so the manager needs one to stand in for the
    // system's.
    struct Factory : ComObject<IClassFactory> {
        STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
            // Hands out the same manager each time instead of a new one, so refusals add up in one
            // place however often the library asks for it. QueryInterface also counts the caller's
            // reference.
            return manager->QueryInterface(iid, out);
        }
        STDMETHODIMP LockServer(BOOL) override { return S_OK; }
        InterfacePtr<RefusingCategories> manager = MakeCom<RefusingCategories>();
    };
};

TEST_CASE("server: categories that cannot be written do not stop the controls' registration") {
    const auto factory = MakeCom<RefusingCategories::Factory>();
    DWORD registration = 0;
    // A class object registered by the process is found before the one in the registry, so the
    // library gets the refusing manager when it asks for the system's. This has to be done before
    // the library registers.
    REQUIRE(CoRegisterClassObject(CLSID_StdComponentCategoriesMgr, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &registration) == S_OK);
    // Runs even when a REQUIRE ends the test early; otherwise later tests in this process would be
    // given the refusing manager too.
    const ScopeExit revoke([&] { CoRevokeClassObject(registration); });
    const ServerLibrary server("vtll7.dll");
    CHECK(server.Call("DllRegisterServer") == S_OK);
    // Shows that the library really asked for the manager and was refused. Without the count, the
    // test would also pass if categories were never written. It is read before unregistering,
    // which could add to it.
    CHECK(factory->manager->refused == 2);
    for (const auto& [progId, clsid] :
         {std::pair{"VantleList70.VtlList", clsid::VtlList}, std::pair{"VantleList70.VtlCombo", clsid::VtlCombo}}) {
        CAPTURE(progId);
        CHECK(RegistryKey::Exists(progId));
        CHECK(RegistryKey::Exists(std::string("CLSID\\") + GuidToString(clsid).Text() + "\\InprocServer32"));
    }
    CHECK(server.Call("DllUnregisterServer") == S_OK);
    CHECK_FALSE(RegistryKey::Exists("VantleList70.VtlList"));
}

TEST_CASE("server: a control's errors are in its container's language") {
    ListFixture list{NotOpened};
    // Set before the list opens, so the container already has its language when the control is
    // sited. The cast gives the signed 32-bit type that this ambient property has.
    list.site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(Austrian);
    list.Open();
    CHECK(list.TryPut("Row", 999).description == "Falsche Zeilennummer");
}

TEST_CASE("server: a new list's group-area caption is in its own container's language, after any other list") {
    constexpr auto InEnglish = "Drag a column header here to group by that column";
    constexpr auto InGerman = "Spaltenkopf hierher ziehen, um nach der Spalte zu gruppieren";
    // Both orders are tried, because a text kept from the first list would show up in the second
    // and only one order might reveal it.
    for (const bool germanFirst : {true, false}) {
        CAPTURE(germanFirst);
        // The fixtures live on the heap so that they outlast the lambda. The first list is still
        // open when the second one opens, so the two languages are in use side by side.
        const auto open = [](LCID locale) {
            auto list = std::make_unique<ListFixture>(NotOpened);
            list->site->ambients[DISPID_AMBIENT_LOCALEID] = static_cast<long>(locale);
            list->Open();
            return list;
        };
        const auto first = open(germanFirst ? Austrian : English);
        const auto second = open(germanFirst ? English : Austrian);
        CHECK(first->Get("GroupByCaption") == (germanFirst ? InGerman : InEnglish));
        CHECK(second->Get("GroupByCaption") == (germanFirst ? InEnglish : InGerman));
    }
}

TEST_CASE("server: the About box names the control and its build") {
    ListFixture list;
    // Has to exist before the call, so that the dialog is recorded when it appears.
    ExpectedDialogs dialogs;
    list.Call("AboutBox");
    // Stops the test here unless there was exactly one dialog, as the checks below read the first
    // entry.
    REQUIRE(dialogs.shown.size() == 1);
    CHECK(dialogs.shown[0].title == "Quentara Vantle List Pro 7.0 (OLEDB) ");
    CHECK(dialogs.shown[0].text.find("Build 7.0.0287") != std::string::npos);
    CHECK(dialogs.shown[0].text.find("using Vantle List Pro 7.0") != std::string::npos);
}

TEST_CASE("server: an installation in a folder of its own registers, makes both controls, and leaves no key behind") {
    // The libraries that register themselves. The fourth file copied below, ruzazo7.dll, only has
    // to lie beside them.
    constexpr const char* Servers[] = {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll"};
    // Earlier tests registered the companions beside this program.
    for (const char* file : Servers) ServerLibrary(file).Call("DllUnregisterServer");
    // Taken after the companions were unregistered, so their keys are not part of the state to
    // return to.
    const std::set<std::string> before = ClassesRoot();

    const std::string folder = BesideProgram("installed");
    // The result is not needed: the folder may be there from an earlier run, and the copies below
    // replace existing files and fail if there is no folder.
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll", "ruzazo7.dll"}) {
        REQUIRE(CopyFileA(BesideProgram(file).c_str(), (folder + "\\" + file).c_str(), FALSE));
    }
    for (const char* file : Servers) {
        // The path is quoted because the folder may contain spaces. The registration runs in a
        // process of its own, so nothing that is loaded here takes part in it.
        CHECK_MESSAGE(RunCommand("regsvr32 /s \"" + folder + "\\" + file + "\"") == 0, file);
    }
    for (const auto& [progId, clsid] :
         {std::pair{"VantleList70.VtlList", clsid::VtlList}, std::pair{"VantleList70.VtlCombo", clsid::VtlCombo}}) {
        const std::string key = std::string("CLSID\\") + GuidToString(clsid).Text() + "\\InprocServer32";
        // Starts empty, so if the value cannot be read the comparison below fails instead of
        // reading undefined characters. The null name in the call asks for the default value of
        // the key.
        char path[MAX_PATH] = "";
        DWORD size = sizeof path;
        RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size);
        CHECK(std::string(path) == folder + "\\vtll7.dll");
        // Without a container the control has no window, but its object model answers.
        const ScriptObject control(CreateObject(progId).Get());
        control.Put("AddItemSeparator", "|");
        CHECK(control.Get("AddItemSeparator") == "|");
    }
    const ScriptObject array(CreateObject("Tabulon.Array").Get());
    // The first dimension runs from 0 to 1, so it counts 1 - 0 + 1 = 2 elements.
    array.Call("ReDim(0, 1, 0, 0)");
    CHECK(array.Get("Count(1)") == 2);
    // The controls made in the loop are gone, and a delay of zero lets COM unload their library at
    // once instead of keeping it for a while.
    CoFreeUnusedLibrariesEx(0, 0);

    for (const char* file : Servers) {
        CHECK_MESSAGE(RunCommand("regsvr32 /s /u \"" + folder + "\\" + file + "\"") == 0, file);
    }
    CheckClassesRootIs(before);
    // Registers the two companions again, which this test unregistered at its start. It comes
    // after the comparison, because it adds keys.
    for (const char* file : {"VTOGUB7.DLL", "tabulon.dll"}) RegisterLibrary(file);
}

/// Copies the control server, and the print library that it loads from beside it, into a folder of that name.
std::string Install(const std::string& name) {
    const std::string folder = BesideProgram(name);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"vtll7.dll", "ruzazo7.dll"}) {
        REQUIRE(CopyFileA(BesideProgram(file).c_str(), (folder + "\\" + file).c_str(), FALSE));
    }
    return folder;
}

// Windows neither deletes a library that is still loaded nor removes a folder that is not empty,
// so true means that nothing held on to the files.
bool Uninstall(const std::string& folder) {
    for (const char* file : {"vtll7.dll", "ruzazo7.dll"}) DeleteFileA((folder + "\\" + file).c_str());
    return RemoveDirectoryA(folder.c_str());
}

std::string Lowered(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // unsigned parameter.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

TEST_CASE("server: two installations come and go in either order, and the one that stays serves the controls") {
    const std::string listKey = std::string("CLSID\\") + GuidToString(clsid::VtlList).Text();
    // Earlier tests may have registered the server beside this program, as often as they liked.
    for (int round = 0; round < 20 && RegistryKey::Exists(listKey); ++round) {
        ServerLibrary("vtll7.dll").Call("DllUnregisterServer");
    }
    REQUIRE_FALSE(RegistryKey::Exists(listKey));
    const std::set<std::string> before = ClassesRoot();

    for (const bool firstLeaves : {false, true}) {
        CAPTURE(firstLeaves);
        // Each round has folders of its own, a1 and b1, then a2 and b2, so no path or loaded
        // library of the first round can be mistaken for one of the second.
        const std::string round = firstLeaves ? "2" : "1";
        const std::string first = Install("installation a" + round);
        const std::string second = Install("installation b" + round);
        for (const std::string& folder : {first, second}) {
            REQUIRE(RunCommand("regsvr32 /s \"" + folder + "\\vtll7.dll\"") == 0);
        }
        // Registration is always first, then second. In round 1 the later one leaves, so the
        // earlier one has to be put back in charge; in round 2 the earlier one leaves and the
        // later one must stay untouched.
        const std::string& leaving = firstLeaves ? first : second;
        const std::string& staying = firstLeaves ? second : first;
        REQUIRE(RunCommand("regsvr32 /s /u \"" + leaving + "\\vtll7.dll\"") == 0);
        // The files go before the controls are created below, so those cannot be served from the
        // folder that left.
        CHECK(Uninstall(leaving));

        // The servers of the controls, their pages and toolbox pictures, and what is left of the list of
        // installations: everything names the one that stays.
        int named = 0;
        for (const std::string& line : ClassesRoot()) {
            // Paths may be written to the registry in another case than they are spelled here, so
            // both sides are lowered before they are compared.
            const std::string lowered = Lowered(line);
            if (lowered.find("vtll7.dll") == std::string::npos) continue;
            ++named;
            CHECK_MESSAGE(lowered.find(Lowered(staying + "\\vtll7.dll")) != std::string::npos, line);
        }
        // Without a least number, the loop above would also pass if no line named the library at
        // all.
        CHECK(named > 4);
        for (const char* progId : {"VantleList70.VtlList", "VantleList70.VtlCombo"}) {
            CAPTURE(progId);
            const ScriptObject control(CreateObject(progId).Get());
            control.Put("AddItemSeparator", "|");
            CHECK(control.Get("AddItemSeparator") == "|");
        }
        // Unloads the staying copy, whose controls are gone by now, as its files could not be
        // deleted while it is loaded.
        CoFreeUnusedLibrariesEx(0, 0);

        REQUIRE(RunCommand("regsvr32 /s /u \"" + staying + "\\vtll7.dll\"") == 0);
        // Both rounds are held against the same snapshot, so a key left by the first would already
        // fail here.
        CheckClassesRootIs(before);
        Uninstall(staying);
    }
}

}  // namespace
}  // namespace vtl::test
