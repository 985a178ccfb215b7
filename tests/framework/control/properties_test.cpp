/*
 * Checks how the control's properties follow the container, reach the window, the data cursor and
 * a property browser, and survive being saved and loaded. The saving cases go through streams,
 * storages and property bags, often into a second panel that is sited before or after loading.
 * Extents are compared in two units: Extent() gives pixels, GetExtent() HIMETRIC. Refusals are
 * provoked through the panel's result fields or a bag that rejects one name, and the dirty state
 * shows whether a save counted.
 */
#include "framework/control/panel.h"
#include "framework/control/predefined_strings.h"
#include "framework/persistence/prop_set.h"
#include "framework/win32/task_memory.h"
#include "support/container/server_library.h"

namespace vtl::test {
namespace {

/// The choices as "text=cookie", separated by commas.
std::string ChoicesFor(IPerPropertyBrowsing& browsing, DISPID dispid) {
    CALPOLESTR strings{};
    CADWORD cookies{};
    const HRESULT result = browsing.GetPredefinedStrings(dispid, &strings, &cookies);
    // An empty list must be reported as S_FALSE and a filled one as S_OK, so each caller of this
    // helper checks that rule as well.
    CHECK(result == (strings.cElems ? S_OK : S_FALSE));
    // Both arrays were allocated for the caller. TaskMemory frees the cookies and Adopt takes over
    // the strings, also when the list is empty.
    const TaskMemory numbers(cookies.pElems);
    const auto texts = PredefinedStrings::Adopt(strings);
    std::string choices;
    for (size_t index = 0; index < texts.Count(); ++index) {
        choices += (index ? ", " : "") + Bstr(texts.TextAt(index)).Ansi() + "=" + std::to_string(numbers[index]);
    }
    return choices;
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: follows the container's ambient properties") {
    CHECK(host.Get("Font.Size") == 8.25);
    CHECK(panel.GetDisplayName() == "Control1");
    CHECK(ModuleLocale() == 0x409);
    CHECK(panel.GetRunMode() == RunMode::Run);
    host.SetAmbient(DISPID_AMBIENT_UIDEAD, true);
    CHECK(panel.GetRunMode() == RunMode::RunWithoutUi);
    // UIDEAD is still true here, so this also shows that design mode takes precedence over a dead
    // user interface.
    host.SetAmbient(DISPID_AMBIENT_USERMODE, false);
    CHECK(panel.IsDesignTime());

    RcString text;
    CHECK(panel.FormatValue(Variant(7), "000", text) == S_OK);
    CHECK(text == "007");
}

TEST_CASE("control: gets by without a Basic host's services") {
    OpenPanelFixture fixture({.hasAmbients = false, .hasFormatService = false});
    RcString text;
    CHECK(fixture.panel.FormatValue(Variant(7), "000", text) == S_FALSE);
    CHECK(fixture.panel.GetDisplayName() == "");
    // The locale is marked as set, to 0: the user's, in which names still compare without regard to case.
    CHECK(ModuleLocale() == 0);
    CHECK(ModuleLocaleIsSet());
    CHECK(LocaleCompareNoCase("Name", "NAME") == 0);
    CHECK(LocaleCompareNoCase("Apple", "banana") < 0);

    const std::string alternate = BesideProgram("panelvc.chm");
    RcString path = BesideProgram("panel.chm");
    // The alternate name puts "vc" before the extension, from panel.chm to panelvc.chm. The file
    // does not exist yet, so the name must stay as it is.
    CHECK_FALSE(fixture.panel.AlternateFileName(path));
    // The file vanishes when its handle closes, so the handle has to outlive the checks that look
    // for it.
    const OwnedFile file = AdoptFile(CreateFileA(alternate.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                 CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    // Under a container with the usual services the alternate is not taken even though the file is
    // there. The refusal leaves path unchanged for the next call.
    CHECK_FALSE(OpenPanelFixture().panel.AlternateFileName(path));
    CHECK(fixture.panel.AlternateFileName(path));
    CHECK(path == alternate);

    // Only the file's own name has an extension.
    const std::string misplacedFolder = BesideProgram("helpvc.d");
    CreateDirectoryA(misplacedFolder.c_str(), nullptr);
    {
        const OwnedFile misplaced = AdoptFile(CreateFileA((misplacedFolder + "\\panel").c_str(), GENERIC_WRITE, 0,
                                                          nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        for (const std::string& bare : {std::string("panel"), BesideProgram("help.d\\panel")}) {
            path = bare;
            CHECK_FALSE(fixture.panel.AlternateFileName(path));
            CHECK(path == bare);
        }
    }
    // A folder can be removed only when it is empty; the block above has closed the file, and
    // thereby deleted it.
    RemoveDirectoryA(misplacedFolder.c_str());
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: the window gets each change of the font") {
    panel.messages.clear();
    host.Put("Font.Bold", true);
    REQUIRE(Handled(WM_SETFONT) > 0);
    LOGFONTA font{};
    // The font handle is the wParam of the last recorded message, so WM_SETFONT must be the last
    // to arrive after the change. The handle must also still be alive for GetObjectA to read it.
    GetObjectA(reinterpret_cast<HFONT>(panel.messages.back().second), sizeof font, &font);
    CHECK(font.lfWeight == FW_BOLD);

    // An object that is no font is refused, and the font in use keeps its bold weight.
    CHECK(FAILED(host.TryPut("Font", MakeCom<Sample>()->AsVariant()).result));
    CHECK(host.Get("Font.Bold") == true);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: data sources go to the cursor") {
    const Variant source = MakeCom<Sample>()->AsVariant();
    host.Put("Source", source);
    CHECK(ObjectOf(host.Get("Source")) == ObjectOf(source));

    panel.bindingResult = E_ACCESSDENIED;
    CHECK(host.TryPut("Source", source).result == E_ACCESSDENIED);
    // The cursor still answers E_ACCESSDENIED, yet clearing the source succeeds: a refusal matters
    // only when there is something to bind.
    CHECK(host.TryPut("Source", static_cast<IUnknown*>(nullptr)).result == S_OK);
    // Setting the member also succeeds while the cursor refuses, and the refresh count stands at
    // one for the whole test.
    CHECK(host.TryPut("Member", "Orders").result == S_OK);
    CHECK(panel.refreshes == 1);

    host.As<IOleObject>()->SetClientSite(nullptr);
    // Cursors do not outlast the site. The source had already been cleared, so it is the cursor
    // itself that has gone.
    CHECK_FALSE(panel.FindCursor(panel::Source));
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: offers choices to a property browser") {
    const auto browsing = host.As<IPerPropertyBrowsing>();
    // For an enumeration the cookies are the values themselves, which is why shadeDark has 4
    // although it is third in the list.
    CHECK(ChoicesFor(*browsing, panel::Shade) == "0 - shadeNone=0, 1 - shadeLight=1, 4 - shadeDark=4");
    CHECK(ChoicesFor(*browsing, DISPID_BACKCOLOR) == "");
    CHECK(ChoicesFor(*browsing, panel::Member) == "");
    host.Put("Source", MakeCom<Sample>()->AsVariant());
    // PanelCursor adds its names with cookie 0, so the numbers here are positions assigned by the
    // control. It needs them to ask for a single name later.
    CHECK(ChoicesFor(*browsing, panel::Member) == "Orders=0, Customers=1");

    // A browser need not initialise the value that it asks for.
    VARIANT unset;
    // The filling makes the type and any pointers garbage. An implementation that cleared the
    // value before writing it would try to free that garbage.
    std::memset(&unset, 0xCD, sizeof unset);
    CHECK(browsing->GetPredefinedValue(panel::Member, 1, &unset) == S_OK);
    Value value = Variant::Adopt(unset);
    CHECK(value == "Customers");
    // The cursor returns an empty list for index 2, and the control turns that into a failure.
    CHECK(browsing->GetPredefinedValue(panel::Member, 2, value.Put()) == E_FAIL);
    // Here 4 is a cookie from the list above and not a position, as there are just three choices.
    CHECK(browsing->GetPredefinedValue(panel::Shade, 4, value.Put()) == S_OK);
    host.Put("Shade", value);
    Bstr text;
    CHECK(browsing->GetDisplayString(panel::Shade, text.Put()) == S_OK);
    CHECK(text.Ansi() == "4 - shadeDark");
    CHECK(browsing->GetDisplayString(DISPID_BACKCOLOR, text.Put()) == S_FALSE);

    // The page starts as a real id to show that the output is cleared although no page is
    // available.
    CLSID page = panel::Clsid;
    CHECK(browsing->MapPropertyToPage(panel::Shade, &page) == PERPROP_E_NOPAGEAVAILABLE);
    CHECK(page == CLSID_NULL);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: comes back from each medium") {
    // As a LONG this number is negative, so each medium, the one with texts included, must bring
    // back its sign and all its bits.
    constexpr LONG ButtonFace = 0x8000000F;
    host.Put("BackColor", ButtonFace);
    host.Put("Shade", 4);
    host.Put("Font.Italic", true);
    // The object goes straight into the map, which gives the nested name below something to act on
    // and makes the header part of what is saved.
    panel.values[panel::Header] = MakeCom<SampleItem>()->AsVariant();
    host.Put("Header.Name", "Top");

    PanelFixture copy;
    SUBCASE("a stream") {
        copy.host.Site();
        CHECK(LoadFrom(copy.host.Unknown(), SaveToBytes(host.Unknown())) == S_OK);
    }
    SUBCASE("a storage") {
        copy.host.Site();
        CHECK(LoadFrom(copy.host.Unknown(), *SaveToStorage(host.Unknown())) == S_OK);
    }
    SUBCASE("a bag of texts") {
        copy.host.Site();
        CHECK(LoadFrom(copy.host.Unknown(), *SaveToBag(host.Unknown(), true)) == S_OK);
    }
    SUBCASE("a stream that comes before the site") {
        CHECK(LoadFrom(copy.host.Unknown(), SaveToBytes(host.Unknown())) == S_OK);
        // Without a site the loaded data is held back, so the panel still shows its default.
        // Siting it applies the data, and the count of loads below must still be 1.
        CHECK(copy.host.Get("Shade") == 0);
        copy.host.Site();
    }
    CHECK(copy.panel.loads == 1);
    CHECK_FALSE(copy.panel.IsDirty());
    CHECK(copy.host.Get("BackColor") == ButtonFace);
    CHECK(copy.host.Get("Shade") == 4);
    CHECK(copy.host.Get("Font.Italic") == true);
    // The copies start with another size; 400 by 300 pixels is that of the open panel that was
    // saved.
    CHECK(std::pair(copy.panel.Extent().cx, copy.panel.Extent().cy) == std::pair(400L, 300L));

    const auto header = MakeCom<SampleItem>();
    // The header is an object of its own. Its name is read back into a fresh item to prove that
    // its contents were loaded and not merely some object put in place.
    CHECK(header->CopyProperties(ObjectOf(copy.panel.values[panel::Header]), false) == S_OK);
    CHECK(TextOf(header->values[sample::Name]) == "Top");
}

TEST_CASE_FIXTURE(PanelFixture, "control: a bag of defaults holds only the extent") {
    panel.SetExtent({2540, 1270});
    // Properties at their defaults leave no entry. What remains is the extent and a dictionary
    // that lists the name of each entry.
    const std::map<std::string, Value> expected{{"_ExtentX", Variant(2540)},
                                                {"_ExtentY", Variant(1270)},
                                                {"_PropDict", Variant("_ExtentX,2003,3;_ExtentY,2004,3")}};
    CHECK(SaveToBag(host.Unknown())->entries == expected);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: loads what there is of its extent") {
    const auto set = MakeCom<PropSet>();
    // The number is given as text, and only the width is present. The height must then keep its
    // old value of 300 pixels.
    set->AddSection(ControlSectionId).SetValue(ExtentXId, "2540");
    panel.loadsExtent = false;
    panel.CopyProperties(set.Get(), false);
    CHECK(panel.Extent().cx == 400);
    panel.loadsExtent = true;
    panel.CopyProperties(set.Get(), false);
    CHECK(panel.GetExtent().cx == 2540);
    CHECK(panel.Extent().cy == 300);

    // A saved size that no window can take is damage, which leaves the size as it was.
    for (const char* damaged : {"-5", "2147483647", "900000"}) {
        CAPTURE(damaged);
        const auto other = MakeCom<PropSet>();
        other->AddSection(ControlSectionId).SetValue(ExtentXId, damaged);
        panel.CopyProperties(other.Get(), false);
        CHECK(panel.GetExtent().cx == 2540);
        CHECK(panel.Extent().cy == 300);
    }
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: only a save that succeeds clears the dirty state") {
    const auto bag = MakeCom<PropertyBag>();
    bag->refusedName = "_ExtentX";
    CHECK(host.As<IPersistPropertyBag>()->Save(bag.Get(), TRUE, TRUE) == STG_E_WRITEFAULT);
    const auto stream = host.As<IPersistStreamInit>();
    // This save succeeds but is told not to clear the dirty state. With the failed save before it
    // and the failed load after it, the panel must still be dirty.
    CHECK(stream->Save(MakeStream().Get(), FALSE) == S_OK);
    // The stream is empty, so reading ends at once. OnAfterLoad must not run for a load that
    // failed.
    CHECK(stream->Load(MakeStream().Get()) == STG_E_READFAULT);
    CHECK(panel.loads == 0);
    CHECK(stream->IsDirty() == S_OK);
    SaveToBytes(host.Unknown());
    CHECK(stream->IsDirty() == S_FALSE);

    const auto storage = MakeStorage();
    // The panel is clean by now and is told that this is the storage it was loaded from. The save
    // succeeds but leaves nothing that a load could find, as the next line shows.
    CHECK(host.As<IPersistStorage>()->Save(storage.Get(), TRUE) == S_OK);
    CHECK(LoadFrom(host.Unknown(), *storage) == STG_E_FILENOTFOUND);
}

TEST_CASE_FIXTURE(PanelFixture, "control: a bag that refuses the dictionary entry still takes the save") {
    panel.SetExtent({2540, 1270});
    const auto bag = MakeCom<PropertyBag>();
    // Unlike the extent, the dictionary may be missing. The same refusal for "_ExtentX" makes the
    // whole save fail in the case above.
    bag->refusedName = "_PropDict";
    CHECK(host.As<IPersistPropertyBag>()->Save(bag.Get(), TRUE, TRUE) == S_OK);
    const std::map<std::string, Value> expected{{"_ExtentX", Variant(2540)}, {"_ExtentY", Variant(1270)}};
    CHECK(bag->entries == expected);
    // The save counts as complete, so the dirty state is cleared in spite of the refused entry.
    CHECK(host.As<IPersistStreamInit>()->IsDirty() == S_FALSE);
}

}  // namespace
}  // namespace vtl::test
