/*
 * Puts elements into the array object through its C++ interface, then changes its shape or bounds
 * with script text sent to the same object. Two of the cases compare a string picture of the whole
 * array afterwards, so a lost, shifted or leftover element shows. The third makes the object by
 * its registered name instead, and lets a write beyond the bounds grow it.
 */
#include <doctest.h>

#include "data/unbound/array_interface.h"
#include "support/container/script.h"
#include "support/container/server_library.h"

namespace vtl::test {
namespace {

struct ArrayFixture {
    /// Each element is its row and column, as in "2b".
    void Fill(LONG firstRow, LONG lastRow, LONG firstColumn, LONG lastColumn) {
        REQUIRE(ReDimArray(*array, firstRow, lastRow, firstColumn, lastColumn) == S_OK);
        for (LONG row = firstRow; row <= lastRow; ++row) {
            for (LONG column = firstColumn; column <= lastColumn; ++column) {
                REQUIRE(PutElement(*array, row, column, Variant(std::to_string(row) + char('a' + column))) == S_OK);
            }
        }
    }

    /// Row by row, with a dot for an empty element.
    std::string Contents() const {
        std::string text;
        // The picture follows the array's own bounds. An upper bound below the lower one, as after
        // `ReDim(0, -1, 0, -1)`, gives an empty string.
        for (LONG row = script.Get("LowerBound(1)").Int(); row <= script.Get("UpperBound(1)").Int(); ++row) {
            for (LONG column = script.Get("LowerBound(2)").Int(); column <= script.Get("UpperBound(2)").Int();
                 ++column) {
                Value element;
                REQUIRE(GetElement(*array, row, column, element) == S_OK);
                text += (element.IsEmpty() ? "." : element.Text()) + " ";
            }
            text += "/";
        }
        return text;
    }

    // Members are destroyed in reverse order, so the script object and the array are released
    // before the library.
    ServerLibrary library{"tabulon.dll"};
    InterfacePtr<TabulonArray> array = library.Create(ArrayClassId).As<TabulonArray>();
    ScriptObject script{array.Get()};
};

}  // namespace

TEST_CASE_FIXTURE(ArrayFixture, "a change of the array's shape keeps the elements that stay") {
    // `ReDim` takes the row bounds, then the column bounds, and an element keeps its index: rows 2
    // to 3 with columns 1 to 2 keep just 2b. `Insert` and `Delete` shift what follows; `Clear`
    // keeps the bounds.
    const struct {
        const char* call;
        const char* contents;
    } cases[] = {
        {"ReDim(2, 3, 1, 2)", "2b . /. . /"},
        {"ReDim(0, -1, 0, -1)", ""},
        {"ReDimension(1, 1, 3)", "1a 1b /2a 2b /. . /"},
        {"ReDimension(2, -1, 0)", ". 1a /. 2a /"},
        {"Insert(1, 2)", "1a 1b /. . /2a 2b /"},
        {"Insert(1, 3)", "1a 1b /2a 2b /. . /"},
        {"Insert(2, 0)", ". 1a 1b /. 2a 2b /"},
        {"Delete(1, 1)", "2a 2b /"},
        {"Delete(2, 0)", "1b /2b /"},
        {"Clear", ". . /. . /"},
    };
    for (const auto& [call, contents] : cases) {
        Fill(1, 2, 0, 1);
        script.Call(call);
        CHECK_MESSAGE(Contents() == contents, std::string(call));
    }
}

TEST_CASE_FIXTURE(ArrayFixture, "an index or a bound out of range is an error and changes nothing") {
    CHECK(script.TryGet("UpperBound(1)").result == DISP_E_BADINDEX);
    Fill(1, 2, 0, 1);
    // Inserting at 3, one past the last row, appends, but 4 is out of range. The last call asks
    // for 2^32 rows, more than a LONG can count.
    for (const char* call : {"Insert(1, 0)", "Insert(1, 4)", "Insert(3, 1)", "Delete(2, 2)", "ReDim(2, 0, 0, 1)",
                             "ReDimension(1, -2147483648, 2147483647)"}) {
        CHECK_MESSAGE(script.TryCall(call).result == DISP_E_BADINDEX, std::string(call));
    }
    CHECK(script.TryCall("ReDim(0, 2000000000, 0, 2000000000)").result == E_OUTOFMEMORY);
    CHECK(script.TryCall("ReDim(0, 1)").result == DISP_E_BADPARAMCOUNT);
    CHECK(script.TryGet("Value(0, 0)").result == DISP_E_BADINDEX);
    CHECK(script.TryGet("Value(1, 0, 1)").result == DISP_E_BADINDEX);
    // AutoReDim has not been turned on here, so the write adds no column.
    CHECK(script.TryPut("Value(1, 2)", 1).result == DISP_E_BADINDEX);
    CHECK(Contents() == "1a 1b /2a 2b /");
}

TEST_CASE_FIXTURE(ArrayFixture, "a script creates a registered array by name, and fills it") {
    REQUIRE(library.Call("DllRegisterServer") == S_OK);
    const ScriptObject created(CreateObject("Tabulon.Array").Get());
    created.Call("ReDim(0, 0, 0, 0)");
    // With this on, the write to row 2 stretches rows 0 to 0 into 0 to 2, hence the count of 3.
    // The put without a name reaches the same element as `Value`.
    created.Put("AutoReDim", true);
    created.Put("(2, 1)", 1.5);
    CHECK(created.Get("Value(2, 1)") == 1.5);
    CHECK(created.Get("Count(1)") == 3);

    REQUIRE(library.Call("DllUnregisterServer") == S_OK);
    CHECK_THROWS_AS(CreateObject("Tabulon.Array"), ScriptError);
}

}  // namespace vtl::test
