/*
 * Saves lists to a stream, a storage and property bags, loads the result into fresh lists and
 * compares what comes back. Media turns each medium into a saver that answers a loader, so one
 * loop can run the same checks over all of them. Several cases load before the list has a site,
 * when there is no window yet and values have to wait, and others load afterwards. Further cases
 * alter bag entries or stream bytes by hand to try old, out-of-range and damaged input.
 */
#include <doctest.h>

#include "controls/properties/sample_settings.h"
#include "framework/win32/rect.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

using Loader = std::function<HRESULT(IUnknown*)>;

using Saver = std::function<Loader(IUnknown*)>;

/// For each medium, what saves a control there and answers the way to load what it saved.
const std::map<std::string, Saver> Media{
    {"stream",
     [](IUnknown* control) -> Loader {
         // The loader owns the saved bytes, so it can be used several times and does not need the
         // control that was saved.
         return [bytes = SaveToBytes(control)](IUnknown* target) { return LoadFrom(target, bytes); };
     }},
    {"storage",
     [](IUnknown* control) -> Loader {
         return [storage = SaveToStorage(control)](IUnknown* target) { return LoadFrom(target, *storage); };
     }},
    {"bag",
     [](IUnknown* control) -> Loader {
         return [bag = SaveToBag(control)](IUnknown* target) { return LoadFrom(target, *bag); };
     }},
    {"bag of texts",
     [](IUnknown* control) -> Loader {
         return [bag = SaveToBag(control, true)](IUnknown* target) { return LoadFrom(target, *bag); };
     }},
};

/// A way to load the control's present state from each of the media.
std::map<std::string, Loader> SaveEverywhere(IUnknown* control) {
    std::map<std::string, Loader> loaders;
    // Saves at once, so later changes to the control do not reach the loaders.
    for (const auto& [medium, save] : Media) loaders[medium] = save(control);
    return loaders;
}

TEST_CASE("persistence: the settings survive every medium, whether the site comes before or after the load") {
    RegisterCompanions();
    std::vector<Setting> settings = SavedSettings();
    settings.insert(settings.end(), {{"RowMember", "Orders"},
                                     {"DataMode", vnlAddItem},
                                     {"MultipleLines", vnlFixed},
                                     {"LayoutFileName", "C:\\none.lyt"},
                                     {"Splits(1).Caption", "Right"},
                                     {"Columns(0).DataField", "Name"},
                                     {"IntegralHeight", true},
                                     {"MatchCompare", vnlSeekGE},
                                     {"MatchCol", vnlCurrentSelectedCol},
                                     {"Columns(1).ValueItems.Presentation", vnlComboBox}});
    ListFixture original;
    // The setting for Splits(1) needs a second split, so it is added before the settings are put.
    original.Call("Splits.Add", {1});
    original.Put("Split", 0);
    PutAll(original, settings);

    for (const auto& saved : SaveEverywhere(original.Unknown())) {
        for (const bool sitedFirst : {true, false}) {
            CAPTURE(saved.first);
            CAPTURE(sitedFirst);
            ListFixture copy{NotOpened};
            if (sitedFirst) copy.Site();
            REQUIRE(saved.second(copy.Unknown()) == S_OK);
            if (!sitedFirst) copy.Site();
            // S_FALSE means unchanged: neither the load nor the siting may count as an edit, in
            // whichever order they came.
            CHECK(copy.As<IPersistStreamInit>()->IsDirty() == S_FALSE);
            copy.Connect();
            copy.Show();
            copy.Settle();
            CheckAll(copy, settings);

            // Works only if the AddItem data mode was loaded as well. The cell reads "Apple" and
            // not "Apple|10", so the text was split at the bar.
            copy.Call("AddItem", {"Apple|10"});
            copy.Settle();
            CHECK(copy.CellText(0, 0) == "Apple");
        }
    }
}

TEST_CASE("persistence: a list loaded before it is sited saves what it loaded to a stream or a storage") {
    RegisterCompanions();
    const std::vector<Setting> settings{{"Caption", "Fruit"}, {"RowHeight", 450}, {"Splits(1).Caption", "Right"}};
    ListFixture original;
    original.Call("Splits.Add", {1});
    PutAll(original, settings);

    // Serves as the measure for the stream: a list that has loaded these bytes without a site must
    // save exactly the same ones.
    const Bytes originalBytes = SaveToBytes(original.Unknown());
    for (const auto& saved : SaveEverywhere(original.Unknown())) {
        CAPTURE(saved.first);
        ListFixture loaded{NotOpened};
        REQUIRE(saved.second(loaded.Unknown()) == S_OK);
        if (saved.first == "stream") CHECK(SaveToBytes(loaded.Unknown()) == originalBytes);
        // A bag's names and forms come from the control itself, which is not ready: such a save fails.
        const auto bag = MakeCom<PropertyBag>();
        CHECK(FAILED(loaded.As<IPersistPropertyBag>()->Save(bag.Get(), FALSE, TRUE)));
        for (const auto& [medium, save] : Media) {
            CAPTURE(medium);
            // Both kinds of bag are passed over, since saving to one was just seen to fail without
            // a site.
            if (medium.starts_with("bag")) continue;
            // This is a copy of a copy: the settings went from the original into the unsited list
            // and from there into another medium.
            const Loader load = save(loaded.Unknown());
            ListFixture copy{NotOpened};
            copy.Site();
            REQUIRE(load(copy.Unknown()) == S_OK);
            copy.Connect();
            copy.Show();
            CheckAll(copy, settings);
        }
        // Sited at last, it shows the same settings.
        loaded.Site();
        loaded.Connect();
        loaded.Show();
        CheckAll(loaded, settings);
    }
}

TEST_CASE("persistence: the mouse icon survives every medium") {
    ListFixture original;
    const InterfacePtr<IDispatch> picture = WarningIconPicture();
    original.Put("MouseIcon", picture.Get());
    original.Put("MousePointer", 99);
    for (const auto& saved : SaveEverywhere(original.Unknown())) {
        CAPTURE(saved.first);
        ListFixture copy{NotOpened};
        copy.Site();
        REQUIRE(saved.second(copy.Unknown()) == S_OK);
        copy.Connect();
        copy.Show();
        // Compares the kind of picture only, not its image.
        CHECK(copy.Get("MouseIcon.Type") == PICTYPE_ICON);
        CHECK(copy.Get("MousePointer") == 99);
    }
}

TEST_CASE("persistence: once a form has loaded, only another load changes the data mode") {
    RegisterCompanions();
    ListFixture designed{{.designMode = true}};
    // Taken before the data mode changes, so these bytes hold the earlier mode while the designed
    // list goes on to vnlAddItem.
    const Bytes bound = SaveToBytes(designed.Unknown());
    designed.Put("DataMode", vnlAddItem);

    ListFixture list{NotOpened};
    list.Open(bound);
    // Setting the property is refused with 383 after the first load, whereas loading the
    // designer's new state is accepted and changes the mode.
    CHECK(list.TryPut("DataMode", vnlAddItem).Error() == 383);
    CHECK(LoadFrom(list.Unknown(), SaveToBytes(designed.Unknown())) == S_OK);
    CHECK(list.Get("DataMode") == vnlAddItem);
}

TEST_CASE("persistence: a column whose width counts characters of its split's font loads at its width") {
    ListFixture original;
    const double usual = original.Get("Columns(1).Width").Number();
    original.Put("Splits(0).Style.Font.Size", 20);
    const double width = original.Get("Columns(1).Width").Number();
    // The larger font must widen the column by more than half; otherwise a copy that wrongly
    // loaded at the usual width could slip through the tolerance of five percent below.
    REQUIRE(width > usual * 1.5);
    for (const auto& [medium, load] : SaveEverywhere(original.Unknown())) {
        CAPTURE(medium);
        ListFixture copy{NotOpened};
        copy.Site();
        REQUIRE(load(copy.Unknown()) == S_OK);
        copy.Connect();
        copy.Show();
        CHECK(copy.Get("Columns(1).Width").Number() == doctest::Approx(width).epsilon(0.05));
    }
}

TEST_CASE("persistence: a load that waits for the window takes its values there, and one that it refuses as unsaved") {
    ListFixture source;
    source.Put("Caption", "Loaded");
    const auto bag = SaveToBag(source.Unknown(), true);
    // Replaces one saved entry with a value that the property does not accept, while the others
    // stay as they were.
    bag->entries["RowDividerStyle"] = Variant("99");
    ListFixture list{NotOpened};
    // Without a site there is no window yet, so the values wait, and are taken with the site.
    REQUIRE(LoadFrom(list.Unknown(), *bag) == S_OK);
    list.Site();
    list.Connect();
    list.Show();
    CHECK(list.Get("Caption") == "Loaded");
    // An untouched list shows what RowDividerStyle is when nothing was saved for it, and the
    // refused 99 must leave the same value.
    ListFixture fresh{NotOpened};
    fresh.Site();
    fresh.Connect();
    fresh.Show();
    CHECK(list.Get("RowDividerStyle") == fresh.Get("RowDividerStyle"));
}

TEST_CASE("persistence: a card view with rows of several lines loads again") {
    ListFixture original;
    const std::vector<Setting> settings{{"MultipleLines", vnlVariable}, {"DataView", vnlCardView}};
    PutAll(original, settings);
    ListFixture copy{NotOpened};
    copy.Open(SaveToBytes(original.Unknown()));
    CheckAll(copy, settings);
}

TEST_CASE("persistence: an older form's boolean MultipleLines is understood") {
    const auto bag = MakeCom<PropertyBag>();
    // The dictionary entry ends in 11, the number of VT_BOOL, which agrees with the True stored
    // under the name. That value loads as vnlVariable.
    bag->entries["_PropDict"] = Variant("MultipleLines,97,11");
    bag->entries["MultipleLines"] = Variant(true);
    ListFixture list{NotOpened};
    list.Open(*bag);
    CHECK(list.Get("MultipleLines") == vnlVariable);
}

TEST_CASE("persistence: a saved time or width beyond its bounds loads brought within them, and a colour as text") {
    const struct {
        const char* name;
        const char* entry;
        Variant saved;
        Variant loaded;
    } cases[] = {
        {"AnimateWindowTime", "191,3", 1'000'000'000, 10'000},
        {"AnimateWindowTime", "191,3", -1, 0},
        {"CellTipsDelay", "126,3", -5, 0},
        // The widest column, in the twips that the test container counts in.
        {"DefColWidth", "10,4", 1e30, 65535 * 15},
        // A page of a web form gives the system colour 0x80000005 as an unsigned number in text.
        {"BackColor", "-501,3", "2147483653", static_cast<LONG>(0x80000005)},
        {"BackColor", "-501,3", "-2147483643", static_cast<LONG>(0x80000005)},
    };
    for (const auto& [name, entry, saved, loaded] : cases) {
        const std::string_view property = name;
        CAPTURE(property);
        const auto bag = MakeCom<PropertyBag>();
        // Puts name and entry together as the dictionary has them, for example
        // "CellTipsDelay,126,3".
        bag->entries["_PropDict"] = Variant(std::string(name) + "," + entry);
        bag->entries[name] = saved;
        ListFixture list{NotOpened};
        list.Open(*bag);
        // Both colour texts must give one number: 2147483653 less 2 to the power of 32 is
        // -2147483643, the signed form of 0x80000005. The width limit is 65535 * 15 = 983025
        // twips, far below the saved 1e30.
        CHECK(list.Get(property).Number() == doctest::Approx(Value(loaded).Number()).epsilon(0.001));
    }
}

TEST_CASE("persistence: the hidden values and the styles have their names in a bag") {
    // Without a format service in the container, the widths are saved in pixels and the flag below
    // is 1; with the service, a later case finds 0.
    ListFixture list{{.hasFormatService = false}};
    const auto bag = SaveToBag(list.Unknown());
    CHECK(bag->entries.at("_LayoutType") == 0);
    CHECK(bag->entries.at("_WasPersistedAsPixels") == 1);
    CHECK(bag->entries.contains("_RowHeight"));
    CHECK(bag->entries.contains("_StyleDefs(0)"));

    // The bag now turns away one style entry, and that single failure must make the whole save
    // fail.
    bag->refusedName = "_StyleDefs(1)";
    CHECK(list.As<IPersistPropertyBag>()->Save(bag.Get(), TRUE, TRUE) == STG_E_WRITEFAULT);
}

TEST_CASE("persistence: a split's owner flags and a column's drop-down rows come back from a bag as they went") {
    ListFixture original{{.hasFormatService = false}};
    const auto bag = SaveToBag(original.Unknown());
    std::vector<std::string> changed;
    for (const auto& [suffix, value] : {std::pair{"_UserFlags", 5}, {"_MaxComboItems", 9}}) {
        // Looks for the ending, because the full name begins with a part that tells which split or
        // column the entry belongs to.
        const auto entry =
            std::ranges::find_if(bag->entries, [&](const auto& each) { return each.first.ends_with(suffix); });
        REQUIRE(entry != bag->entries.end());
        // The new value must differ from the saved one, or a load that ignored the entry would
        // pass unnoticed.
        REQUIRE(entry->second != value);
        entry->second = Variant(value);
        changed.push_back(entry->first);
    }
    ListFixture copy{NotOpened};
    copy.Site();
    REQUIRE(LoadFrom(copy.Unknown(), *bag) == S_OK);
    const auto again = SaveToBag(copy.Unknown());
    for (const std::string& name : changed) {
        // The second bag is compared as whole numbers, so an entry may come back in another
        // numeric type.
        CAPTURE(name);
        CHECK(Value(again->entries.at(name)).Int() == Value(bag->entries.at(name)).Int());
    }
}

TEST_CASE("persistence: widths saved without their unit are read in HIMETRIC, into a control that is ready or not") {
    // A Basic host's form keeps the widths inside a column in HIMETRIC; one that lost the unit's entry is read so in
    // any container, whatever the control had to save of itself before it took the load.
    ListFixture source;
    source.Fill({"Apple;10", "Cherry;30"});
    // At 15 twips to the pixel this is 100 pixels; the width measured next is what both copies
    // must come near to.
    source.Put("Columns(0).Width", 1500);
    const int width = Width(source.CellRect(0, 0));
    const auto bag = SaveToBag(source.Unknown());
    REQUIRE(bag->entries.at("_WasPersistedAsPixels") == 0);
    // Without this entry the load cannot tell the unit from the bag and has to fall back on
    // HIMETRIC.
    bag->entries.erase("_WasPersistedAsPixels");

    // This list loads before it has a site, while the one called ready is already open in a
    // container that works in pixels. Neither circumstance may change how the widths are read.
    ListFixture waiting{NotOpened, {.hasFormatService = false}};
    REQUIRE(LoadFrom(waiting.Unknown(), *bag) == S_OK);
    waiting.Site();
    waiting.Connect();
    waiting.Show();
    ListFixture ready{{.hasFormatService = false}};
    REQUIRE(LoadFrom(ready.Unknown(), *bag) == S_OK);
    for (ListFixture* list : {&waiting, &ready}) {
        // A row is needed before there is a cell to measure; the tolerance allows for rounding in
        // the conversions.
        list->Call("AddItem", {"Apple;10"});
        list->Settle();
        CHECK(Width(list->CellRect(0, 0)) == doctest::Approx(width).epsilon(0.1));
    }
}

TEST_CASE("persistence: damaged bytes never harm the control") {
    ListFixture list;
    list.Put("RowHeight", 450);
    const Bytes sound = SaveToBytes(list.Unknown());
    constexpr size_t Stride = 7;
    // Damages one byte at a time, at positions 0, 7, 14 and so on, each time in a new copy of the
    // sound bytes.
    for (size_t position = 0; position < sound.size(); position += Stride) {
        Bytes damaged = sound;
        // Flips all eight bits, so the byte is certain to change whatever it was.
        damaged[position] ^= 0xFF;
        CAPTURE(position);
        // A damaged load may fail or succeed. The same list is used throughout, so it carries
        // whatever the earlier loads left in it.
        if (SUCCEEDED(LoadFrom(list.Unknown(), damaged))) list.Settle();
    }
    // After all of that the list must still take the sound bytes, bind and show its rows.
    REQUIRE(LoadFrom(list.Unknown(), sound) == S_OK);
    list.Bind(3);
    CHECK(list.CellText(2, 1) == "Row 3");
}

}  // namespace
}  // namespace vtl::test
