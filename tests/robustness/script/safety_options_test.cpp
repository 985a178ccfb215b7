#include <doctest.h>

#include <objsafe.h>

#include <fstream>
#include <iterator>

#include "resources/guids.h"
#include "support/controls/combo_fixture.h"

// What each of the two safety options that a container may set does to the members that write files: the caller
// option stops them, the data option alone leaves them to the script.

namespace vtl::test {
namespace {

constexpr HRESULT NotAllowedInSafeMode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 6173);

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string TemporaryPath(const std::string& name) {
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId());
}

/// A control of the kind with a layout file of two layouts, saved before any option was set.
struct SafetySubject : ControlFixture {
    explicit SafetySubject(bool combo)
        : ControlFixture(combo ? clsid::VtlCombo : clsid::VtlList), layoutFile(TemporaryPath("vtl_safety") + ".lyt") {
        DeleteFileA(layoutFile.c_str());
        Open();
        Fill({"Apple;10", "Banana;20"});
        Put("LayoutFileName", layoutFile);
        for (const char* name : {"First", "Second"}) Call("Layouts.Add", {name});
        saved = ReadFileBytes(layoutFile);
        REQUIRE(!saved.empty());
    }
    ~SafetySubject() { DeleteFileA(layoutFile.c_str()); }

    DWORD Enabled(REFIID iid) const {
        DWORD supported = 0, enabled = 0;
        REQUIRE(
            Query<IObjectSafety>(Unknown(), IID_IObjectSafety)->GetInterfaceSafetyOptions(iid, &supported, &enabled) ==
            S_OK);
        return enabled;
    }
    void Enable(REFIID iid, DWORD option) const {
        REQUIRE(Query<IObjectSafety>(Unknown(), IID_IObjectSafety)->SetInterfaceSafetyOptions(iid, option, option) ==
                S_OK);
    }

    std::string layoutFile;
    Bytes saved;
};

TEST_CASE("safety: the caller option stops adding and removing layouts, and the file stays as it was") {
    for (const bool combo : {false, true}) {
        CAPTURE(combo);
        SafetySubject control(combo);
        control.Enable(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER);
        CHECK(control.Enabled(IID_IDispatch) == INTERFACESAFE_FOR_UNTRUSTED_CALLER);
        CHECK(control.TryCall("Layouts.Add", {"Third"}).result == NotAllowedInSafeMode);
        CHECK(control.TryCall("Layouts.Add", {"First"}).result == NotAllowedInSafeMode);
        CHECK(control.TryCall("Layouts.Remove", {0}).result == NotAllowedInSafeMode);
        CHECK(control.TryCall("Layouts.Remove", {"Second"}).result == NotAllowedInSafeMode);
        CHECK(control.Get("Layouts.Count") == 2);
        // What it may still do is read the file.
        control.Put("LayoutName", "First");
        CHECK(control.TryCall("LoadLayout").result == S_OK);
        CHECK(ReadFileBytes(control.layoutFile) == control.saved);
    }
}

TEST_CASE("safety: the data option alone leaves the members that write files to the script") {
    for (const bool combo : {false, true}) {
        CAPTURE(combo);
        SafetySubject control(combo);
        control.Enable(IID_IPersistStreamInit, INTERFACESAFE_FOR_UNTRUSTED_DATA);
        // One word serves every persistence interface, and the caller option is not among it.
        CHECK(control.Enabled(IID_IPersistPropertyBag) == INTERFACESAFE_FOR_UNTRUSTED_DATA);
        CHECK(control.Enabled(IID_IPersistStorage) == INTERFACESAFE_FOR_UNTRUSTED_DATA);
        CHECK(control.Enabled(IID_IDispatch) == 0);

        CHECK(control.TryCall("Layouts.Add", {"Third"}).result == S_OK);
        CHECK(control.TryCall("Layouts.Remove", {"First"}).result == S_OK);
        CHECK(control.Get("Layouts.Count") == 2);
        CHECK(ReadFileBytes(control.layoutFile) != control.saved);
        if (!combo) {
            const std::string exported = TemporaryPath("vtl_safety") + ".htm";
            DeleteFileA(exported.c_str());
            CHECK(control.TryCall("ExportToFile", {exported, false}).result == S_OK);
            CHECK(!ReadFileBytes(exported).empty());
            DeleteFileA(exported.c_str());
        }
        // With the caller option added, the same members stop.
        control.Enable(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER);
        CHECK(control.Enabled(IID_IPersistStorage) == INTERFACESAFE_FOR_UNTRUSTED_DATA);
        const Bytes before = ReadFileBytes(control.layoutFile);
        CHECK(control.TryCall("Layouts.Remove", {"Third"}).result == NotAllowedInSafeMode);
        CHECK(ReadFileBytes(control.layoutFile) == before);
    }
}

}  // namespace
}  // namespace vtl::test
