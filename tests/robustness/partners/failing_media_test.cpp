#include <doctest.h>

#include "resources/guids.h"
#include "robustness/partners/failing_media.h"
#include "robustness/rounds.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

/// A list with something of everything that it saves: splits, columns, styles, a font and a picture.
void Enrich(ListFixture& list) {
    list.Fill({"Apple;10;Red", "Banana;20;Yellow", "Cherry;30;Dark red"});
    list.Call("Splits.Add", {1});
    list.Put("Splits(1).Caption", "Right");
    list.Put("Caption", "Orders");
    list.Put("HeadLines", 1.5f);
    list.Put("AlternatingRowStyle", true);
    list.Put("Columns(1).Caption", "Code");
    list.Put("Columns(1).Width", 900);
    list.Put("Styles(\"Heading\").ForeColor", 0x0000C0);
    list.Put("Font.Italic", true);
    list.Put("MouseIcon", WarningIconPicture().Get());
    list.Put("MousePointer", 99);
    list.Settle();
}

/// The fixture's combo, with a picture and styles of its own.
void Enrich(const ComboFixture& combo) {
    combo.Put("MaxComboItems", 5);
    combo.Put("Columns(1).Width", 700);
    combo.Put("Styles(\"Normal\").BackColor", 0xE0FFFF);
    combo.Put("Font.Bold", true);
    combo.Put("MouseIcon", WarningIconPicture().Get());
    combo.Put("MousePointer", 99);
    combo.Settle();
}

/// What a control holds, as it saves it to a stream.
Bytes Held(IUnknown* control) { return SaveToBytes(control); }

/// What a control saved into a storage: the stream of its contents.
Bytes HeldIn(IStorage& storage) {
    InterfacePtr<IStream> contents;
    Require(storage.OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, contents.Put()),
            "opening the contents");
    return BytesOf(*contents);
}

struct Medium {
    const char* name;
    /// Saves the control to the medium, failing as the budget says, and sets `saved` to what the medium got.
    std::function<HRESULT(IUnknown* control, SharedBudget, Bytes& saved)> save;
    /// Loads a control from what the original saved, failing as the budget says.
    std::function<HRESULT(IUnknown* original, IUnknown* copy, SharedBudget)> load;
};

const std::vector<Medium> Media{
    {"stream",
     [](IUnknown* control, SharedBudget budget, Bytes& saved) {
         const auto memory = MakeStream();
         const HRESULT result =
             Query<IPersistStreamInit>(control)->Save(MakeCom<FailingStream>(memory, std::move(budget)).Get(), TRUE);
         saved = BytesOf(*memory);
         return result;
     },
     [](IUnknown* original, IUnknown* copy, SharedBudget budget) {
         const auto stream = MakeCom<FailingStream>(MakeStream(Held(original)), std::move(budget));
         return Query<IPersistStreamInit>(copy)->Load(stream.Get());
     }},
    {"storage",
     [](IUnknown* control, SharedBudget budget, Bytes& saved) {
         const auto memory = MakeStorage();
         const auto persist = Query<IPersistStorage>(control);
         const HRESULT result = persist->Save(MakeCom<FailingStorage>(memory, std::move(budget)).Get(), FALSE);
         persist->SaveCompleted(nullptr);
         if (SUCCEEDED(result)) saved = HeldIn(*memory);
         return result;
     },
     [](IUnknown* original, IUnknown* copy, SharedBudget budget) {
         const auto storage = MakeCom<FailingStorage>(SaveToStorage(original), std::move(budget));
         return Query<IPersistStorage>(copy)->Load(storage.Get());
     }},
};

/// Loads a new control of the original's class as a container does, sited first, through `load`, then shows it
/// and answers what it holds. A control whose load failed must load what was saved when asked again.
Bytes Reloaded(ControlFixture& original, REFCLSID clsid, const Medium& medium, const SharedBudget& budget) {
    HostedControl copy(original.form, original.server.Create(clsid));
    copy.Site();
    if (FAILED(medium.load(original.Unknown(), copy.Unknown(), budget))) {
        CHECK(medium.load(original.Unknown(), copy.Unknown(), std::make_shared<CallBudget>()) == S_OK);
    }
    copy.Connect();
    copy.Show();
    copy.Call("AddItem", {"Fig;60"});
    copy.Call("RemoveItem", {copy.Get("ApproxCount").Int() - 1});
    return Held(copy.Unknown());
}

/// Fails the first call of a save or load, then the second, and so on, until one passes without meeting its
/// failure. A save or load that answers success must have done all of its work; one that fails leaves the control as
/// it was: a failed save can be repeated, and a control whose load failed loads what was saved.
void CheckFailingMedia(ControlFixture& original, REFCLSID clsid) {
    // A save makes hundreds of calls: an ordinary run fails every eleventh of them, a long run each one.
    const int step = Rounds(1) > 1 ? 1 : 11;
    const Bytes held = Held(original.Unknown());
    REQUIRE(Held(original.Unknown()) == held);
    for (const Medium& medium : Media) {
        CAPTURE(std::string(medium.name));
        for (int call = 1;; call += step) {
            CAPTURE(call);
            const auto budget = std::make_shared<CallBudget>(CallBudget{.failingCall = call});
            Bytes saved;
            const HRESULT result = medium.save(original.Unknown(), budget, saved);
            CAPTURE(budget->failed);
            if (SUCCEEDED(result)) CHECK(saved == held);
            CHECK(Held(original.Unknown()) == held);
            if (!budget->Spent()) break;
        }
        // Pictures are the system's objects, which may store again what they loaded in other bytes.
        const Bytes loaded = Reloaded(original, clsid, medium, std::make_shared<CallBudget>());
        for (int call = 1;; call += step) {
            CAPTURE(call);
            const auto budget = std::make_shared<CallBudget>(CallBudget{.failingCall = call});
            CHECK(Reloaded(original, clsid, medium, budget) == loaded);
            CAPTURE(budget->failed);
            if (!budget->Spent()) break;
        }
    }
}

TEST_CASE("failing media: a list saves and loads all, or fails and keeps what it had") {
    ListFixture list;
    Enrich(list);
    CheckFailingMedia(list, clsid::VtlList);
}

TEST_CASE("failing media: a combo saves and loads all, or fails and keeps what it had") {
    ComboFixture combo;
    Enrich(combo);
    CheckFailingMedia(combo, clsid::VtlCombo);
}

}  // namespace
}  // namespace vtl::test
