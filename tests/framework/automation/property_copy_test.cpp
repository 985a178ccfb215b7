/*
 * Checks how one object's properties are copied into another: in which order, with what
 * conversions, and which values are refused. The source is mostly a small object that answers from
 * a map and so can offer any type for any member, as damaged or foreign data might. The target
 * lists the members it stored, which shows both the order and that a refused value changed
 * nothing. The last case copies a collection, first from loose values and then from one real
 * object to another.
 */
#include <doctest.h>

#include "framework/support/sample_objects.h"
#include "support/container/script.h"

namespace vtl::test {
namespace {

// A class description with nothing in it, so the source has no member types of its own and gives
// its values out as they are.
ClassInfo plainClass({});

/// Stands for stored data, which may give any type for any member.
struct LooseValues : AutoObject {
    explicit LooseValues(std::map<DISPID, Variant> given) : AutoObject(plainClass), values(std::move(given)) {}

    HRESULT GetProperty(DISPID dispid, Variant& value) override {
        // Asked first, because the index operator would add an Empty entry for a missing member. A
        // value that is absent and one that is Empty are different answers.
        if (!values.contains(dispid)) return DISP_E_MEMBERNOTFOUND;
        value = values[dispid];
        return S_OK;
    }

    std::map<DISPID, Variant> values;
};

HRESULT Copy(Sample& target, std::map<DISPID, Variant> values, bool useDefaults = false) {
    // The source is a temporary that lives until CopyProperties has returned, so the target must
    // not count on it afterwards.
    return target.CopyProperties(MakeCom<LooseValues>(std::move(values)).Get(), useDefaults);
}

TEST_CASE("copying writes the persistent members in their order, converted and mended") {
    const auto target = MakeCom<Sample>();
    CHECK(Copy(*target, {{sample::Caption, 12},
                         {sample::Shade, true},
                         {sample::Lines, "3"},
                         {sample::Even, 2},
                         {sample::Visible, 0},
                         {DISPID_FONT, Variant()}}) == S_OK);
    // The order is the target's own, not the one in which the values were given. Even and the
    // Empty font were in the source too, but neither is stored, and the copy still succeeds.
    CHECK(target->stored == std::vector<DISPID>{sample::Visible, sample::Lines, sample::Shade, sample::Caption});
    CHECK(target->values[sample::Caption].vt == VT_BSTR);
    // A true Boolean is -1 as a number. It has been mended to 1, which the enumeration knows.
    CHECK(Value(target->values[sample::Shade]) == 1);

    // The source now has nothing to give, so with defaults asked for, Lines goes from 3 back to 1
    // and Visible from false to true.
    CHECK(Copy(*target, {}, true) == S_OK);
    CHECK(Value(target->values[sample::Lines]) == 1);
    CHECK(Value(target->values[sample::Visible]) == true);
    CHECK(target->CopyProperties(MakeFont().Get(), false) == E_NOINTERFACE);
}

TEST_CASE("copying refuses a value that its member's store would misread") {
    const SAFEARRAYBOUND square[] = {{1, 0}, {1, 0}};
    struct Case {
        DISPID member;
        Variant value;
        // Most rows expect a type mismatch, so only those with another result name it.
        HRESULT result = DISP_E_TYPEMISMATCH;
    };
    // Items wants a list of objects: a plain number, an array of numbers and an array of two
    // dimensions all fail. 11 for Lines has a fitting type and fails on its range instead.
    for (const auto& [member, value, result] : {Case{sample::Block, 1234},
                                                {DISPID_FONT, 1234},
                                                {sample::Lines, "many"},
                                                {sample::Size, Variant::FromBlob({1})},
                                                {sample::Items, 1234},
                                                {sample::Items, Variant(SafeArray(VT_I4, 1), VT_I4)},
                                                {sample::Items, Variant(SafeArray(VT_BSTR, square), VT_BSTR), E_FAIL},
                                                {sample::Lines, 11, CTL_E_INVALIDPROPERTYVALUE}}) {
        CAPTURE(member);
        // A new target for each row, so that an empty stored list speaks of this value alone.
        const auto target = MakeCom<Sample>();
        CHECK(Copy(*target, {{member, value}}) == result);
        CHECK(target->stored.empty());
    }
}

TEST_CASE("copying fills a collection item by item") {
    SafeArray items(VT_UNKNOWN, 2);
    for (int width = 5; IUnknown * &item : items.Elements<IUnknown*>()) {
        // Detach hands the reference over to the array, which releases it when it is destroyed.
        // The widths are 5 and 6, so the item at index 1 can be told from the first.
        item = MakeCom<LooseValues>(std::map<DISPID, Variant>{{sample::Width, width++}}).Detach();
    }
    const auto loaded = MakeCom<Sample>();
    REQUIRE(Copy(*loaded, {{sample::Items, Variant(std::move(items), VT_UNKNOWN)}}) == S_OK);
    CHECK(ScriptObject(loaded.Get()).Get("Items(1).Width") == 6);

    const auto twin = MakeCom<Sample>();
    // This time the source is a real object, so its collection has to be read out in a form that
    // the same copying can take in again.
    REQUIRE(twin->CopyProperties(loaded.Get(), false) == S_OK);
    CHECK(ScriptObject(twin.Get()).Get("Items(1).Width") == 6);
}

}  // namespace
}  // namespace vtl::test
