/*
 * Stores damaged copies of a print settings blob in one PrintInfos entry of a list and checks that
 * its settings read together or not at all. The sound blob and the values read from it are taken
 * once, as the reference. Each round then puts a damaged blob, reads it, tries to change it and
 * puts the sound blob back. The rounds share the entry, so each one relies on the restore that
 * ended the round before.
 */
#include <doctest.h>

#include "damage.h"
#include "framework/win32/safe_array.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

constexpr const char* NumberSettings[] = {"SettingsOrientation", "SettingsMarginLeft",   "SettingsMarginTop",
                                          "SettingsMarginRight", "SettingsMarginBottom", "SettingsPaperSize",
                                          "SettingsPaperWidth",  "SettingsPaperHeight",  "SettingsPaperBin"};

// The type is checked first because parray means something only in an array variant. The single
// bound gives the whole length only for a one-dimensional array.
Bytes BytesIn(const Value& array) {
    REQUIRE(array.vt == (VT_ARRAY | VT_UI1));
    const auto* data = static_cast<const std::uint8_t*>(array.parray->pvData);
    return {data, data + array.parray->rgsabound[0].cElements};
}

/// Every setting read from the blob: all of them when it is sound, none when it is not.
std::map<std::string, Value> ReadSettings(const ScriptObject& info) {
    std::map<std::string, Value> values;
    int refused = 0;
    const auto read = [&](const char* name) {
        const Outcome outcome = info.TryGet(name);
        if (FAILED(outcome.result)) {
            CHECK(IsExplained(outcome));
            ++refused;
        } else {
            values[name] = outcome.value;
        }
    };
    read("SettingsDeviceName");
    for (const char* name : NumberSettings) read(name);
    // A mixture fails: nine settings read and one refused leave refused at 1 and values not empty.
    CHECK((refused == 0 || values.empty()));
    return values;
}

TEST_CASE("damage: damaged print settings are refused by every member that reads them, and can be replaced") {
    ListFixture list;
    const ScriptObject info = list.Object("PrintInfos").Object("Add", {"Report"});
    info.Put("SettingsDeviceName", "Office printer");
    info.Put("SettingsOrientation", 2);
    info.Put("SettingsMarginLeft", 720);
    info.Put("SettingsPaperSize", 9);
    info.Put("SettingsPaperBin", 3);
    const Value settings = info.Get("Settings");
    const Bytes sound = BytesIn(settings);
    const auto soundValues = ReadSettings(info);
    REQUIRE(soundValues.size() == 1 + std::size(NumberSettings));

    for (const int round : RoundsToRun(40)) {
        DamageRound damage(900, round);
        const Bytes damaged = damage.Damaged(sound);
        INFO(damage.Name());
        info.Put("Settings", Variant(SafeArray::FromBytes(damaged), VT_UI1));
        // The entry must hand back even a damaged blob byte for byte; only the members that read
        // it may refuse.
        CHECK(BytesIn(info.Get("Settings")) == damaged);
        const auto values = ReadSettings(info);
        if (!values.empty()) {
            // A blob that reads must store again as it is changed.
            const Outcome put = info.TryPut("SettingsPaperBin", 2);
            CHECK(put.result == S_OK);
            CHECK(info.Get("SettingsPaperBin") == 2);
        } else {
            // Changing one setting needs the others from the blob, so a blob that does not read
            // must refuse the write too.
            CHECK(FAILED(info.TryPut("SettingsPaperBin", 2).result));
        }
        // The header was never set, so damage to the blob must not show in it.
        CHECK(info.Get("PageHeader") == "");
        info.Put("Settings", settings);
        CHECK(ReadSettings(info) == soundValues);
    }
}

}  // namespace
}  // namespace vtl::test
