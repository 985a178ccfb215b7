#include <doctest.h>

#include <string>

#include "framework/util/blob_set.h"
#include "framework/win32/variant.h"

using namespace vtl;

namespace {

Blob BlobOf(std::string_view text) { return {text.data(), text.size()}; }

bool IsInline(const Blob& blob) {
    return reinterpret_cast<std::uintptr_t>(blob.Data()) - reinterpret_cast<std::uintptr_t>(&blob) < sizeof blob;
}

VARIANT Scalar(VARTYPE type, LONGLONG bits) {
    VARIANT value{};
    value.vt = type;
    value.llVal = bits;
    return value;
}

}  // namespace

TEST_CASE("a blob allocates only beyond 16 bytes and reuses its storage") {
    Blob blob = BlobOf("0123456789abcdef");
    CHECK(IsInline(blob));
    blob.Assign("0123456789abcdefg", 17);
    CHECK_FALSE(IsInline(blob));

    const std::uint8_t* block = blob.Data();
    blob.Assign(block + 7, 10);
    CHECK(blob.Data() == block);
    blob.SetType(VT_I4);
    const Blob copy = blob;
    CHECK(IsInline(copy));
    CHECK(copy.Type() == VT_I4);
    CHECK(copy == BlobOf("789abcdefg"));
    CHECK(Blob{std::move(blob)} == copy);
}

TEST_CASE("scalars pass through a blob in their held type") {
    constexpr LONGLONG Bits = 0x1122334455667788;
    const struct {
        VARTYPE declared, held;
        LONGLONG bits;
    } cases[] = {{VT_UI2, VT_I2, 0x7788},
                 {VT_BOOL, VT_BOOL, 0x7788},
                 {VT_UI4, VT_I4, 0x55667788},
                 {VT_DATE, VT_DATE, Bits},
                 {VT_CY, VT_CY, Bits}};
    for (const auto& expected : cases) {
        Blob blob;
        blob.AssignVariant(Scalar(expected.declared, Bits));
        VARIANT out;
        blob.ToVariant(&out, expected.declared);
        CHECK(out.vt == expected.held);
        CHECK(out.llVal == expected.bits);
        CHECK(NormalizeVarType(expected.declared | VT_ARRAY) == expected.held);
    }
    CHECK(NormalizeVarType(ByteArrayType) == ByteArrayType);
    CHECK(NormalizeVarType(VT_I4 | VT_BYREF) == VT_EMPTY);
}

TEST_CASE("8-byte integers are no scalars of a blob: they are refused, and asked for they come as bytes") {
    for (const VARTYPE type : {VARTYPE{VT_I8}, VARTYPE{VT_UI8}}) {
        CAPTURE(type);
        CHECK(NormalizeVarType(type) == VT_EMPTY);
        Blob blob = BlobOf("12345678");
        blob.AssignVariant(Scalar(type, 7));
        CHECK(blob.Length() == 0);
        Variant out;
        BlobOf("12345678").ToVariant(&out, type);
        CHECK(out.vt == VT_BSTR);
        CHECK(SysStringByteLen(out.bstrVal) == 8);
    }
}

TEST_CASE("a blob too short for a scalar is zero-filled, and an empty one is a string") {
    Blob blob = BlobOf("ffffffff");
    blob.Assign("\x07", 1);
    Variant number;
    blob.ToVariant(&number, VT_CY);
    CHECK(number.llVal == 7);

    Variant text;
    Blob{}.ToVariant(&text, VT_I4);
    REQUIRE(text.vt == VT_BSTR);
    CHECK(SysStringByteLen(text.bstrVal) == 0);
}

TEST_CASE("small integer bookmarks are widened") {
    VARIANT integer = Scalar(VT_I2, 0xFFFE);
    CHECK(Blob{integer, 0} == BlobOf("\xFE\xFF\xFF\xFF"));
    CHECK(integer.vt == VT_I4);
    VARIANT byte = Scalar(VT_UI1, 0xFFFE);
    CHECK(Blob{byte, 0}.IsEmpty());
    CHECK(Blob{byte, Blob::RowNumberMode} == Blob{"\xFE\0\0", 4});
}

TEST_CASE("strings and byte arrays, also by reference, keep their bytes and their type") {
    const Blob original{"a\0c", 3};
    for (const VARTYPE type : {VARTYPE{VT_BSTR}, ByteArrayType}) {
        Variant value;
        original.ToVariant(&value, type);
        Blob blob;
        blob.AssignVariant(value);
        CHECK(blob == original);
        CHECK(blob.Type() == type);
    }

    Variant array;
    original.ToSafeArrayVariant(&array);
    VARIANT reference = Scalar(ByteArrayType | VT_BYREF, 0);
    CHECK(Blob{reference, 0}.IsEmpty());
    reference.pparray = &array.parray;
    const Blob blob{reference, 0};
    CHECK(blob == original);
    CHECK(blob.Type() == ByteArrayType);
}

TEST_CASE("an array of two dimensions gives an empty byte array") {
    SAFEARRAYBOUND bounds[] = {{2, 0}, {2, 0}};
    Variant array;
    array.vt = ByteArrayType;
    array.parray = SafeArrayCreate(VT_UI1, 2, bounds);
    Blob blob = BookmarkLast;
    REQUIRE(blob.IsLastBookmark());
    blob.AssignVariant(array);
    CHECK(blob.IsEmpty());
    CHECK(blob.Type() == ByteArrayType);
}

TEST_CASE("a blob set keeps distinct members in order through removals and copies") {
    BlobSet set;
    for (const char* text : {"d", "a", "c", "b"}) set.AddUnique(BlobOf(text));
    Blob tagged = BlobOf("a");
    tagged.SetType(VT_BSTR);
    CHECK_FALSE(set.AddUnique(tagged));
    CHECK_FALSE(set.RemoveAt(4));
    CHECK(set.RemoveAt(1));
    CHECK(set.Find(tagged) == -1);
    CHECK(set.AddUnique(tagged));
    CHECK(set.Find("b", 1) == 2);

    const BlobSet copy = set;
    set.Clear();
    CHECK(std::ranges::equal(copy, std::vector{BlobOf("d"), BlobOf("c"), BlobOf("b"), BlobOf("a")}));
}

TEST_CASE("a large blob set is filled, searched and emptied from the front without quadratic cost") {
    constexpr int Count = 300'000;
    BlobSet set;
    for (int row = 0; row < Count; ++row) set.AddUnique({&row, sizeof row});
    int foundFirst = 0;
    for (int row = 0; row < Count; ++row) foundFirst += set.Find(&row, sizeof row) == 0 && set.RemoveAt(0);
    CHECK(foundFirst == Count);
}
