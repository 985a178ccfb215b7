/*
 * Tests sample_server.dll from outside, through its exported entry points, its class factory and
 * the registry keys it writes. ServerFixture loads the library, derives the key names from the
 * class ids, and deletes those keys after each test, so that no test sees another's registration.
 * One group of tests follows the counts that keep the server loaded; the others register and
 * unregister it, sometimes after damaging the registry on purpose, and read back what is left.
 */
#include <doctest.h>

#include "framework/server/registry_key.h"
#include "framework/support/sample_objects.h"
#include "framework/win32/com_text.h"
#include "support/container/script.h"
#include "support/container/server_library.h"

namespace vtl::test {
namespace {

constexpr char ServerFile[] = "sample_server.dll";

std::string ClassKey(REFCLSID clsid) { return std::string("CLSID\\") + GuidToString(clsid).Text(); }

// Reads a text value below HKEY_CLASSES_ROOT; without a name, the key's default value. When the
// key or value is missing, the buffer keeps "(none)", which then shows up in the failed check.
std::string Registered(const std::string& key, const char* name = nullptr) {
    char text[1024] = "(none)";
    DWORD size = sizeof text;
    RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

struct ServerFixture {
    // The keys go while the library is still loaded, since the destructor's body runs before the
    // members are destroyed.
    ~ServerFixture() {
        for (const auto& key : keys) DeleteKeyTree(key);
    }

    // Calls the export directly, so factories can be tested without a registration.
    HRESULT GetFactory(REFCLSID clsid, REFIID iid, InterfacePtr<IClassFactory>& factory) const {
        void* entry = reinterpret_cast<void*>(GetProcAddress(server.Module(), "DllGetClassObject"));
        return reinterpret_cast<LPFNGETCLASSOBJECT>(entry)(clsid, iid, factory.PutVoid());
    }

    DWORD ReferenceCount() const {
        return RegistryKey::Create(control + "\\InprocServer32").Number("ReferenceCount").value();
    }

    ServerLibrary server{ServerFile};
    const std::string path = BesideProgram(ServerFile);
    const std::string control = ClassKey(sample::Clsid);
    const std::string item = ClassKey(sample::ItemClsid);
    const std::string page = ClassKey(sample::PageClsid);
    const std::string library = std::string("TypeLib\\") + GuidToString(sample::Library.libid).Text();
    // Built from the strings above, so it has to be declared after them.
    const std::vector<std::string> keys{control, item, page, library, "SampleLib.Sample", "SampleLib.Item"};
};

TEST_CASE_FIXTURE(ServerFixture, "the server stays loaded for its objects and its locks") {
    InterfacePtr<IClassFactory> factory;
    // An interface id is no class id, so no factory is found for it.
    CHECK(GetFactory(sample::Iid, IID_IClassFactory, factory) == E_FAIL);
    CHECK(GetFactory(sample::Clsid, IID_IClassFactory2, factory) == E_NOINTERFACE);
    REQUIRE(GetFactory(sample::Clsid, IID_IClassFactory, factory) == S_OK);
    InterfacePtr<IClassFactory> again;
    CHECK(GetFactory(sample::Clsid, IID_IUnknown, again) == S_OK);
    CHECK(again == factory);

    InterfacePtr<IUnknown> object;
    CHECK(factory->CreateInstance(factory.Get(), IID_IUnknown, object.PutVoid()) == CLASS_E_NOAGGREGATION);
    CHECK(factory->CreateInstance(nullptr, IID_IStream, object.PutVoid()) == E_NOINTERFACE);
    // Two factory pointers are held here, and two attempts to create an object have failed; none
    // of that keeps the server loaded. Only the live object below does.
    CHECK(server.CanUnload());
    CHECK(factory->CreateInstance(nullptr, sample::Iid, object.PutVoid()) == S_OK);
    CHECK_FALSE(server.CanUnload());
    object.Clear();

    // Two locks and one unlock leave one lock, which holds the server although the object is gone.
    // The second unlock after this loop releases it, and a third is refused without upsetting the
    // count.
    for (const BOOL lock : {TRUE, TRUE, FALSE}) CHECK(factory->LockServer(lock) == S_OK);
    CHECK_FALSE(server.CanUnload());
    CHECK(factory->LockServer(FALSE) == S_OK);
    CHECK(factory->LockServer(FALSE) == E_FAIL);
    CHECK(server.CanUnload());
}

TEST_CASE_FIXTURE(ServerFixture, "the server registers its classes so that COM can make them") {
    REQUIRE(server.Call("DllRegisterServer") == S_OK);
    // Several values come straight from SampleDescription: ", 4" from its toolbox bitmap id, "2.5"
    // from the library's version, and "Smp" from its short type name.
    const std::pair<std::string, std::string> expected[] = {
        {"SampleLib.Sample", "Sample Control"},
        {control + "\\InprocServer32", path},
        {control + "\\ToolboxBitmap32", path + ", 4"},
        {control + "\\Version", "2.5"},
        {control + "\\verb\\1", "&Properties..."},
        {control + "\\MiscStatus\\1", "131473"},
        {control + "\\ProgID", "SampleLib.Sample"},
        {item, "Sample Item Object"},
        {page, "Smp Property Page 1"},
        {page + "\\InprocServer32", path},
    };
    for (const auto& [key, value] : expected) CHECK(Registered(key) == value);
    CHECK(Registered(item + "\\InprocServer32", "ThreadingModel") == "Apartment");
    CHECK(RegistryKey::Exists(control + "\\Control"));
    // Plain registration writes no type library; the tests that need those keys call
    // DllRegisterServerDesign.
    for (const auto& key : {library, control + "\\TypeLib", item + "\\Control", item + "\\ProgID"}) {
        CHECK_FALSE_MESSAGE(RegistryKey::Exists(key), key);
    }

    // Goes through COM by ProgID, so it works only if the keys are right. Join has three places,
    // and the missing third argument becomes "-".
    CHECK(ScriptObject(CreateObject("SampleLib.Sample").Get()).Call("Join", {1, 2}) == "12-");
    // A delay of 0 lets COM unload the idle library now, not after its usual wait.
    CoFreeUnusedLibrariesEx(0, 0);
}

TEST_CASE_FIXTURE(ServerFixture, "the server counts its registrations, and the last one takes the keys") {
    // Three registrations from the same path count as one.
    for (const char* entry : {"DllRegisterServer", "DllRegisterServer", "DllRegisterServerDesign"}) server.Call(entry);
    CHECK(ReferenceCount() == 1);
    CHECK(Registered(library + "\\2.5\\0\\win32") == path);
    CHECK(Registered(library + "\\2.5\\HELPDIR") + "\\" + ServerFile == path);

    // With another path in the key, the next registration counts as a second one and puts its own
    // path there. The first unregistration then only lowers the count from 2 to 1, and the second
    // removes the keys.
    RegistryKey::Create(control + "\\InprocServer32").Set("C:\\old\\sample_server.dll");
    CHECK(server.Call("DllRegisterServer") == S_OK);
    CHECK(ReferenceCount() == 2);
    CHECK(Registered(control + "\\InprocServer32") == path);

    CHECK(server.Call("DllUnregisterServer") == S_OK);
    CHECK(ReferenceCount() == 1);
    for (const auto& key : keys) CHECK_MESSAGE(RegistryKey::Exists(key), key);
    CHECK(server.Call("DllUnregisterServer") == S_OK);
    for (const auto& key : keys) CHECK_FALSE_MESSAGE(RegistryKey::Exists(key), key);
}

TEST_CASE_FIXTURE(ServerFixture, "the server leaves a 16-bit registration of its classes alone") {
    server.Call("DllRegisterServerDesign");
    // These keys lie beside the 32-bit ones under the same parents, so unregistering must remove
    // single subkeys and not whole trees. The fixture clears them away afterwards.
    const std::string kept[] = {control + "\\InprocServer", library + "\\2.5\\0\\win16"};
    for (const auto& key : kept) RegistryKey::Create(key).Set("old.ocx");
    CHECK(server.Call("DllUnregisterServer") == S_OK);
    for (const auto& key : kept) CHECK(Registered(key) == "old.ocx");
    for (const auto& key : {control + "\\InprocServer32", page + "\\InprocServer32", library + "\\2.5\\0\\win32"}) {
        CHECK_FALSE_MESSAGE(RegistryKey::Exists(key), key);
    }
}

TEST_CASE_FIXTURE(ServerFixture, "the server reports a key that it cannot write, and registers the other classes") {
    // A lasting key cannot be made below a volatile one.
    HKEY blocked = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, item.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_READ, nullptr, &blocked,
                    nullptr);
    // Closes only the handle; the volatile key itself stays and keeps blocking the item class.
    const OwnedKey closed(blocked);
    CHECK(server.Call("DllRegisterServer") == E_FAIL);
    CHECK(Registered(control) == "Sample Control");
}

TEST_CASE_FIXTURE(ServerFixture,
                  "a registration that stopped halfway is made whole by the next one, and counted once") {
    {
        HKEY blocked = nullptr;
        RegCreateKeyExA(HKEY_CLASSES_ROOT, page.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_READ, nullptr, &blocked,
                        nullptr);
        const OwnedKey closed(blocked);
        CHECK(server.Call("DllRegisterServer") == E_FAIL);
    }
    // RegDeleteKeyA refuses a key that has subkeys, so its success also shows that the failed run
    // wrote none below the page.
    REQUIRE(RegDeleteKeyA(HKEY_CLASSES_ROOT, page.c_str()) == ERROR_SUCCESS);
    CHECK(server.Call("DllRegisterServer") == S_OK);
    CHECK(ReferenceCount() == 1);
    CHECK(Registered(control + "\\MiscStatus\\1") == "131473");
    CHECK(Registered(page + "\\InprocServer32") == path);
    CHECK(server.Call("DllUnregisterServer") == S_OK);
    for (const auto& key : keys) CHECK_FALSE_MESSAGE(RegistryKey::Exists(key), key);
}

TEST_CASE_FIXTURE(ServerFixture, "a count that another program left in the registry is taken as it stands") {
    REQUIRE(server.Call("DllRegisterServer") == S_OK);
    const auto serverKey = RegistryKey::Create(control + "\\InprocServer32");
    // At its top, it never wraps round to a count of none.
    serverKey.SetNumber("ReferenceCount", MAXDWORD);
    CHECK(server.Call("DllRegisterServer") == S_OK);
    CHECK(ReferenceCount() == MAXDWORD);
    // A count that is no number is no registration, and the next one writes the keys again.
    serverKey.SetText("ReferenceCount", "many");
    // With this subkey gone, the check at the end can tell whether the keys were really written
    // again or only the count was mended.
    DeleteKeyTree(control + "\\MiscStatus");
    CHECK(server.Call("DllRegisterServer") == S_OK);
    CHECK(ReferenceCount() == 1);
    CHECK(Registered(control + "\\MiscStatus\\1") == "131473");
}

TEST_CASE("the server finds its type library however long its path is") {
    // The file name alone is 144 characters, before the directory is added.
    const std::string longName = std::string(140, 'x') + ".dll";
    REQUIRE(CopyFileA(BesideProgram(ServerFile).c_str(), BesideProgram(longName).c_str(), FALSE));
    {
        const ServerLibrary server(longName);
        // The object is made from the file itself, with no registration. 1 is the default that
        // SampleProperties gives Lines.
        CHECK(ScriptObject(server.Create(sample::Clsid).Get()).Get("Lines") == 1);
    }
    // The inner scope has unloaded the library by now; Windows does not delete a DLL that is still
    // loaded.
    DeleteFileA(BesideProgram(longName).c_str());
}

}  // namespace
}  // namespace vtl::test
