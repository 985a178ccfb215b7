#include <doctest.h>

#include "damage.h"
#include "rich_controls.h"
#include "robustness/rounds.h"

namespace vtl::test {
namespace {

/// Values of the saved bag that the control refuses on loading, among others that it takes.
struct Refused {
    const char* entry;
    std::string value;
};
const Refused RefusedValues[] = {{"Appearance", "99"},
                                 {"MultiSelect", "-32769"},
                                 {"RowDividerStyle", "99"},
                                 {"Columns(0).Caption", std::string(300, 'c')}};

/// Makes the control differ from the state that it saved, so that a load taken halfway shows.
void ChangeHeld(const ControlFixture& control, int round) {
    control.Put("Caption", "Held " + std::to_string(round));
    control.Put("BackColor", 0x102030 + round);
    control.Put("Columns(0).Width", 700 + round);
}

/// Loads damaged bytes of each medium into a rich control that is open and shown. A load that is refused leaves the
/// control saving what it saved before; one that is taken leaves it working, and the sound state then loads again.
/// A value that the control does not take, in a form that another version may have saved, costs only that value.
void LoadIntoRichControl(ControlKind kind, const std::vector<int>& rounds) {
    const SavedForms& sound = SavedFormsOf(kind);
    RichControl control(kind);
    // The system saves a picture that it has read a little otherwise than one that was made, so the control starts
    // from its own saved state: then what it had can be compared byte for byte with what it has.
    REQUIRE(LoadFrom(control.Unknown(), sound.stream) == S_OK);
    const Value savedCaption = control.Get("Caption");
    const Value savedWidth = control.Get("Columns(0).Width");
    int refusals = 0;
    for (const Refused& refused : RefusedValues) {
        const auto bag = MakeCom<PropertyBag>();
        bag->entries = sound.textBag;
        // The combo lacks a few of the list's properties.
        if (!bag->entries.contains(refused.entry)) continue;
        CAPTURE(std::string(refused.entry));
        // A value that is refused loads as one that was never saved.
        bag->entries.erase(refused.entry);
        ChangeHeld(control, 0);
        REQUIRE(LoadFrom(control.Unknown(), *bag) == S_OK);
        const Value unsaved = control.Get(refused.entry);
        bag->entries[refused.entry] = Variant(refused.value);
        ChangeHeld(control, 0);
        CHECK(LoadFrom(control.Unknown(), *bag) == S_OK);
        CHECK(control.Get(refused.entry) == unsaved);
        CHECK(control.Get("Caption") == savedCaption);
        CHECK(control.Get("Columns(0).Width") == savedWidth);
        control.Settle();
        ++refusals;
    }
    CHECK(refusals >= 2);
    for (const int round : rounds) {
        DamageRound damage(900 + static_cast<unsigned>(kind), round);
        damage.Note(std::string(" ") + NameOf(kind));
        ChangeHeld(control, round);
        const Bytes before = SaveToBytes(control.Unknown());
        HRESULT result = S_OK;
        switch (damage.Pick(3)) {
            case 0:
                damage.Note(" a stream");
                result = LoadFrom(control.Unknown(), damage.Damaged(sound.stream));
                break;
            default: {
                const bool asText = damage.Pick(2) == 0;
                damage.Note(asText ? " a bag of texts" : " a bag");
                const auto bag = MakeCom<PropertyBag>();
                bag->entries = DamagedBag(asText ? sound.textBag : sound.bag, damage);
                result = LoadFrom(control.Unknown(), *bag);
            }
        }
        INFO(damage.Name() << " answered 0x" << std::hex << result);
        if (FAILED(result)) {
            CHECK(SaveToBytes(control.Unknown()) == before);
            control.Settle();
            continue;
        }
        CheckWorking(control, damage.Name());
        REQUIRE(LoadFrom(control.Unknown(), sound.stream) == S_OK);
    }
}

TEST_CASE(
    "damage: a refused load leaves a control that holds a rich state as it was, and a refused value only itself") {
    // Each round of random damage takes half a second: an ordinary run loads only the refused values, and leaves the
    // rounds to the long runs.
    const std::vector<int> rounds = Rounds(1) > 1 ? RoundsToRun(1) : std::vector<int>{};
    LoadIntoRichControl(ControlKind::List, rounds);
    LoadIntoRichControl(ControlKind::Combo, rounds);
}

}  // namespace
}  // namespace vtl::test
