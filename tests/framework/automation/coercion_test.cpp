/*
 * Checks how variants are converted and compared, and how the screen's pixels map to HIMETRIC
 * units. The first cases run through tables, one row for each rule, with CAPTURE naming the row
 * that fails.
 */
#include "framework/automation/coercion.h"

#include <doctest.h>

#include <cmath>

#include "framework/automation/member_table.h"
#include "framework/support/sample_objects.h"
#include "framework/win32/screen_dc.h"
#include "support/harness/references.h"

namespace vtl::test {
namespace {

TEST_CASE("coercion follows references, keeps Null, and survives missing objects and arrays") {
    LONG number = 7;
    const Variant reference = ReferenceTo(number);
    // Changing only the type leaves 1234 in the value field. The loop below checks that coercion
    // zeroes it, so that a Null carries no leftovers.
    Variant dirtyNull(1234);
    dirtyNull.vt = VT_NULL;
    const auto object = MakeCom<Sample>();
    struct Case {
        Variant source;
        // The type asked for and the type found afterwards differ where Null is kept, a reference
        // is followed or the conversion fails: 70000 does not fit VT_I2 and stays VT_I4.
        VARTYPE asked, given;
        HRESULT result = S_OK;
    };
    for (Case row : {Case{reference, VT_VARIANT, VT_I4},
                     {reference, VT_BSTR, VT_BSTR},
                     {dirtyNull, VT_I4, VT_NULL},
                     {object.Get(), VT_DISPATCH, VT_DISPATCH},
                     {object->AsVariant(), VT_UNKNOWN, VT_UNKNOWN},
                     {static_cast<IUnknown*>(nullptr), VT_DISPATCH, VT_DISPATCH},
                     {static_cast<IDispatch*>(nullptr), VT_I4, VT_DISPATCH, DISP_E_TYPEMISMATCH},
                     {Variant(SafeArray(), VT_UI1), VT_BSTR, VT_BSTR},
                     {70000, VT_I2, VT_I4, DISP_E_OVERFLOW}}) {
        CAPTURE(row.source.vt);
        // Source and target are the same variant, so coercion must not destroy its input before it
        // has finished with it.
        CHECK(CoerceVariant(row.source, row.source, row.asked) == row.result);
        CHECK(row.source.vt == row.given);
        if (row.source.IsNull()) CHECK(row.source.llVal == 0);
    }
}

TEST_CASE("coercion exchanges the bytes of texts and byte arrays") {
    Variant value("hello");
    REQUIRE(CoerceVariant(value, value, ByteArrayType) == S_OK);
    // Five characters of two bytes each, without a terminator.
    CHECK(ElementCount(value.parray) == 10);
    CHECK(TextOf(value) == "hello");
}

TEST_CASE("coercion compares numbers in the narrower type, and anything else as text") {
    const struct {
        Variant left;
        Variant right;
        int order;
    } numbers[] = {
        {3, 3.0, 0},
        // The floating number is taken as the integer type, rounded as a conversion rounds it.
        {1.25f, 1, 0},
        {3.4, short{3}, 0},
        {short{3}, 3.4, 0},
        {3.6, 3, 1},
        {2, 2.6f, -1},
        // A single takes the double; one that it cannot hold does not compare.
        {0.1f, 0.1, 0},
        {1e300, 1.0f, -1},
        {short{1}, 70000, -1},
        {70000, short{1}, -1},
        {-5, 3, -1},
        {2.5, -1e300, 1},
        {NAN, NAN, -1},
        {INFINITY, INFINITY, -1},
    };
    // For 3.6 against 3 the double rounds to 4, which gives 1, while 3.4 rounds to 3 and is equal.
    // A result of -1 can also mean that the two do not compare: 70000 against a short 1 gives it
    // in either order, and so does NAN against itself.
    for (const auto& [left, right, order] : numbers) {
        const std::string pair = std::string(TextOf(left).View()) + " against " + std::string(TextOf(right).View());
        CAPTURE(pair);
        CHECK(CompareVariants(left, right) == order);
    }
    // The lookup rounds in the same way: 3.4 finds the choice 3, but 2.4 becomes 2, which no
    // choice has.
    MemberType choices{VT_I4, {{RcString("vnlLeft"), 0}, {RcString("vnlRight"), 3}}};
    CHECK(choices.GetValueText(Variant(3.4)) == "3 - vnlRight");
    CHECK(choices.GetValueText(Variant(2.4)) == "Invalid");
    CHECK(CompareVariants(Variant("12"), Variant(12)) == 0);
    CHECK(CompareVariants(Variant(Bstr()), Variant("")) == 0);
    CHECK(CompareVariants(Variant::Null(), Variant::Null()) == 0);
    // Null equals only itself in these checks and sorts before 0; it is not taken as zero.
    CHECK(CompareVariants(Variant(0), Variant::Null()) == 1);
    CHECK(CompareVariants(Variant::Null(), Variant(0)) == -1);
}

TEST_CASE("an inch of the screen is 2540 HIMETRIC, and a mapped size stays positive") {
    const LONG inch = GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSY);
    CHECK(ScreenDC().DeviceToHimetric(SIZE{0, inch}).cy == 2540);
    CHECK(ScreenDC().HimetricToDevice(POINT{0, 2540}).y == inch);

    const ScreenDC mapped(nullptr, ScreenDC::Scale::MapMode);
    const SIZE size = mapped.DeviceToHimetric(SIZE{100, 100});
    CHECK(size.cy > 0);
    // In this mapping mode the y axis points upwards, so a point below the origin gets a negative
    // y. A size has no direction and keeps the same amount as a positive number.
    CHECK(mapped.DeviceToHimetric(POINT{100, 100}).y == -size.cy);
    CHECK(mapped.HimetricToDevice(size).cy == 100);
}

}  // namespace
}  // namespace vtl::test
