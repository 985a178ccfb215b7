#include <doctest.h>

#include "framework/win32/text.h"
#include "resources/guids.h"
#include "robustness/partners/failing_media.h"
#include "robustness/rounds.h"
#include "support/controls/combo_fixture.h"

// A property bag, such as a web page's or a form file's, that fails one of its calls.

namespace vtl::test {
namespace {

/// A control of the class with something of what it saves to a bag: columns, a style, a font and a picture, which
/// goes in many entries.
void Furnish(ControlFixture& control) {
    control.Fill({"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red"});
    control.Put("Caption", "Orders");
    control.Put("Columns(1).Caption", "Code");
    control.Put("Columns(1).Width", 900);
    control.Put("Styles(\"Normal\").BackColor", 0xE0FFFF);
    control.Put("Font.Italic", true);
    control.Put("MouseIcon", WarningIconPicture().Get());
    control.Put("MousePointer", 99);
    control.Settle();
}

bool IsDirty(IUnknown* control) { return Query<IPersistStreamInit>(control)->IsDirty() == S_OK; }

/// Loads a new control of the class from the bag, sited first as a container does, then shows it, and answers what
/// it holds; when the load failed, after it has loaded a sound bag.
Bytes LoadedFrom(ControlFixture& original, REFCLSID clsid, IPropertyBag& bag, IErrorLog* log, bool& loaded) {
    HostedControl copy(original.form, original.server.Create(clsid));
    copy.Site();
    const HRESULT result = Query<IPersistPropertyBag>(copy.Unknown())->Load(&bag, log);
    loaded = SUCCEEDED(result);
    if (!loaded) {
        // A control whose load failed takes a sound bag afterwards.
        const auto sound = SaveToBag(original.Unknown());
        CHECK(Query<IPersistPropertyBag>(copy.Unknown())->Load(sound.Get(), sound.Get()) == S_OK);
    }
    copy.Connect();
    copy.Show();
    copy.Call("AddItem", {"Fig;60"});
    copy.Call("RemoveItem", {copy.Get("ApproxCount").Int() - 1});
    return SaveToBytes(copy.Unknown());
}

/// Fails the first call that the bag is asked for, then the second, and so on, until a save or a load passes without
/// meeting its failure. A save that answers success wrote every entry but perhaps a dictionary entry, and one that
/// fails leaves the control as it was and still modified. A load that fails leaves a control that takes the sound bag;
/// one that answers success after a failed read took that entry as missing, which is how a bag says that it has no such
/// entry.
void CheckFailingBag(ControlFixture& original, REFCLSID clsid) {
    // A save makes hundreds of calls: an ordinary run fails every 31st of them, a long run each one.
    const int step = Rounds(1) > 1 ? 1 : 31;
    const Bytes held = SaveToBytes(original.Unknown());
    const auto sound = SaveToBag(original.Unknown());
    for (int call = 1;; call += step) {
        CAPTURE(call);
        original.Put("Caption", "Orders");
        REQUIRE(IsDirty(original.Unknown()));
        const auto budget = std::make_shared<CallBudget>(CallBudget{.failingCall = call});
        const auto saved = MakeCom<PropertyBag>();
        const HRESULT result =
            Query<IPersistPropertyBag>(original.Unknown())->Save(MakeCom<FailingBag>(saved, budget).Get(), TRUE, TRUE);
        CAPTURE(budget->failed);
        if (SUCCEEDED(result)) {
            // Only the entry of the names that the type library lacks may be missing: its refusal is not reported.
            auto expected = sound->entries;
            std::erase_if(expected, [&](const auto& entry) {
                return entry.first.ends_with("_PropDict") && !saved->entries.contains(entry.first);
            });
            CHECK(saved->entries == expected);
            CHECK_FALSE(IsDirty(original.Unknown()));
        } else {
            CHECK(IsDirty(original.Unknown()));
        }
        CHECK(SaveToBytes(original.Unknown()) == held);
        if (!budget->Spent()) break;
    }

    bool loaded = false;
    const auto reference = LoadedFrom(original, clsid, *sound, sound.Get(), loaded);
    REQUIRE(loaded);
    for (int call = 1;; call += step) {
        CAPTURE(call);
        const auto budget = std::make_shared<CallBudget>(CallBudget{.failingCall = call});
        const auto bag = MakeCom<FailingBag>(sound, budget);
        const auto copy = LoadedFrom(original, clsid, *bag, bag.Get(), loaded);
        CAPTURE(budget->failed);
        if (!loaded || budget->failed != "Read") CHECK(copy == reference);
        if (!budget->Spent()) break;
    }
}

TEST_CASE("failing bag: a list saves and loads all, or fails and keeps what it had") {
    ListFixture list;
    Furnish(list);
    CheckFailingBag(list, clsid::VtlList);
}

TEST_CASE("failing bag: a combo saves and loads all, or fails and keeps what it had") {
    ComboFixture combo;
    Furnish(combo);
    CheckFailingBag(combo, clsid::VtlCombo);
}

/// An error log that cannot take what it is given.
struct RefusingErrorLog : ComObject<IErrorLog> {
    STDMETHODIMP AddError(LPCOLESTR name, EXCEPINFO*) override {
        names.push_back(ToAnsi(name));
        return E_OUTOFMEMORY;
    }
    std::vector<std::string> names;
};

TEST_CASE("failing bag: an error log that cannot take the error of a damaged entry leaves the load refused") {
    ListFixture list;
    Furnish(list);
    const auto damaged = SaveToBag(list.Unknown());
    constexpr char FontEntry[] = "PrintInfos(0).PageFooterFont";
    REQUIRE(damaged->entries.contains(FontEntry));
    damaged->entries[FontEntry] = Variant("no font");
    const auto log = MakeCom<RefusingErrorLog>();
    bool loaded = true;
    (void)LoadedFrom(list, clsid::VtlList, *damaged, log.Get(), loaded);
    CHECK_FALSE(loaded);
    // The font fails its print settings, and they fail their collection.
    CHECK(log->names == std::vector<std::string>{FontEntry, "PrintInfos"});
}

}  // namespace
}  // namespace vtl::test
