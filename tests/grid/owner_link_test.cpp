/*
 * Drives the grid's link to its owner and checks what comes back when cells are read, stored and
 * validated. The fixture keeps a reference to the engine's link. Tests put values into the shared
 * cells map or install a callback, configure column 1 through Send, then call the link directly.
 * Reads and stores go through the same value items, so a test sets those up first. The recorded
 * calls show whether the owner was asked or notified.
 */
#include "grid/window/owner_link.h"

#include <doctest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "grid/window/grid.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

CellText Text(std::string_view text) { return CellText::FromText(text); }

struct OwnerLinkFixture : GridFixture {
    // Passing true asks for the translated text, so value items and lookup answers apply here;
    // tests that need the raw value call FetchCellText with false.
    std::string Fetch(int row) { return link.FetchCellText(1, row, true).GetText(); }
    // Returns what arrived in the owner's cell, not what was typed: with an item that shows "A2"
    // as "two", storing "two" returns "A2".
    std::string Store(std::string_view text) {
        CHECK(link.StoreCellValue(1, 1, Text(text)));
        return cells[{1, 1}].GetText();
    }

    OwnerLink& link = Engine().Owner();
};

}  // namespace

TEST_CASE_FIXTURE(OwnerLinkFixture, "of a list of values a cell keeps the first and the last") {
    // The reference points at the owner's own cell, so the appends below turn that stored text
    // into a list of three.
    CellText& list = cells[{1, 1}] = Text("first");
    list.Append(Text("second"));
    list.Append(Text("third"));
    const CellText value = link.FetchCellText(1, 1, true);
    REQUIRE(value.ItemCount() == 2);
    CHECK(value.GetItem(0).Compare(Text("first")) == 0);
    CHECK(value.GetItem(1).Compare(Text("third")) == 0);
}

TEST_CASE_FIXTURE(OwnerLinkFixture,
                  "of typed items a cell keeps the first and the last, untranslated, and frees them") {
    // The owner hands over n items, "1" to "n", for row n, and lends its own list, a picture, for row 9.
    static TypedDataList lent;
    // The list is static so that the callback, which captures nothing, can name it. It therefore
    // outlives a run of the test and is emptied before use.
    lent.DeleteAll();
    lent.Add(static_cast<std::uint32_t>(CellKind::Picture), std::span<const std::uint8_t>{});
    Send(msg::SetCellTextCallback, [](HWND, int, int row, bool, ExternalEditorWrapper*) -> CellAnswer {
        if (row == 9) return CellAnswer::Lend(lent);
        auto items = std::make_unique<TypedDataList>();
        // Row 0 adds nothing and so hands over an empty list, which must read as an empty cell;
        // row 3 hands over "1", "2" and "3".
        for (int item = 1; item <= row; ++item) {
            const std::string text = std::to_string(item);
            // The size counts the terminating NUL, so "1" travels as two bytes.
            items->Add(static_cast<std::uint32_t>(CellKind::Text),
                       {reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1});
        }
        // Returning the unique_ptr gives the list away with the answer, whereas the list lent for
        // row 9 stays with the test.
        return items;
    });
    // Translation is switched on so that the reads below, which pass false, prove they get "1" and
    // not "one".
    Send(msg::SetValueItem, 1, {0, Text("1"), Text("one")});
    Send(msg::SetValueItemFlags, 1, {ValueItemFlags::Translate});

    CHECK(link.FetchCellText(1, 0, false).IsEmpty());
    const CellText one = link.FetchCellText(1, 1, false);
    CHECK((one.IsText() && std::string(one.GetText()) == "1"));
    const CellText three = link.FetchCellText(1, 3, false);
    REQUIRE((three.IsList() && three.ItemCount() == 2));
    CHECK(std::string(three.GetItem(0).GetText()) == "1");
    CHECK(std::string(three.GetItem(1).GetText()) == "3");

    // Reading twice shows that the first read neither freed nor emptied the lent list.
    for (int time = 0; time < 2; ++time) CHECK(link.FetchCellText(1, 9, false).IsPicture());
    CHECK(lent.Count() == 1);
    lent.DeleteAll();
}

TEST_CASE_FIXTURE(OwnerLinkFixture, "the filter bar's text is the grid's own") {
    CHECK(link.FetchCellText(1, rows::FilterBar, true).IsEmpty());
    Send(msg::SetColumnFilterText, 1, "ab*");
    CHECK(Fetch(rows::FilterBar) == "ab*");
    // Neither read of the filter bar may reach the owner's text callback.
    CHECK(calls.Count(Callback::CellText) == 0);
}

TEST_CASE_FIXTURE(OwnerLinkFixture, "value items translate both ways and validate") {
    Send(msg::SetValueItem, 1, {0, Text("A2"), Text("two")});
    Send(msg::SetValueItemFlags, 1, {ValueItemFlags::Translate | ValueItemFlags::Validate});
    CHECK(Fetch(2) == "two");
    // "A3" matches no item, so it shows as itself until a default item is set.
    CHECK(Fetch(3) == "A3");
    CHECK(Store("two") == "A2");

    std::string text = "three";
    calls.clear();
    // No item displays "three", so validation refuses it and the owner hears of it in a single
    // notification.
    CHECK_FALSE(link.CheckCellValue(1, 1, Text(text), text));
    CHECK(calls == OwnerCalls{Notification::ValidationFailed});

    // The default item stands for a value that no item has; a cell without a value stays without one.
    cells[{1, 4}] = {};
    Send(msg::SetDefaultValueItem, 1, 0);
    CHECK(link.FetchCellText(1, 4, true).IsEmpty());
    CHECK(Fetch(3) == "two");

    // With translation off the items are bypassed both ways, and "three", refused above, now
    // passes.
    Send(msg::SetTranslationOff, true);
    CHECK(link.FetchCellText(1, 4, true).IsEmpty());
    CHECK(Fetch(2) == "A2");
    CHECK(Store("two") == "two");
    CHECK(link.CheckCellValue(1, 1, Text(text), text));
}

TEST_CASE_FIXTURE(OwnerLinkFixture, "the owner may replace a typed text, but not a chosen item") {
    Send(msg::SetValueItem, 1, {0, Text("1"), Text("one")});
    Send(msg::SetValueItemFlags, 1, {ValueItemFlags::Translate});
    // The exchange overwrites the text and returns the old one. "typed" is thus accepted and
    // becomes "replaced"; had "one" been put to this callback, it would have been overwritten and
    // refused.
    Send(msg::SetCheckCallback,
         [](HWND, int, int, std::string& text) { return std::exchange(text, "replaced") != "one"; });
    for (const auto& [entered, left] : {std::pair{"typed", "replaced"}, {"one", "one"}}) {
        std::string text = entered;
        CHECK(link.CheckCellValue(1, 1, Text(text), text));
        CHECK(text == left);
    }
}

namespace {

/// What a lookup window was given, as far as the length that came with it reaches.
std::string Given(const msg::LookupSide& side) {
    if (!side.bytes || side.length <= 0) return "";
    const auto* text = static_cast<const char*>(side.bytes);
    // The search stops at the first NUL or at the given length, so {1, 3, "two"} gives "two"
    // without reading its terminator.
    return {text, static_cast<std::size_t>(std::find(text, text + side.length, '\0') - text)};
}

}  // namespace

TEST_CASE_FIXTURE(OwnerLinkFixture, "a lookup window's answers become value items, each pair once") {
    // A window that fills the record as its layout says, pointing at bytes of its own: a text with its NUL or without.
    owner.On(msg::TranslateLookup, [](GridFixture&, msg::LookupRecord& record) {
        // The side that arrives filled tells the direction: a value asks for its display text, a
        // display text asks for its value.
        if (Given(record.value) == "A2") record.display = {1, 3, "two"};
        if (Given(record.value) == "A3") record.display = {1, 3, "A3"};
        if (Given(record.display) == "nine") record.value = {1, 2, "A9"};
        return record.value.bytes && record.display.bytes;
    });
    Send(msg::SetColumnLookupWindow, 1, Window());
    Send(msg::SetColumnTranslatesByLookup, 1, true);

    // What the window does not know shows as itself, the first time as every other.
    CHECK(Fetch(1) == "A1");
    CHECK(Fetch(1) == "A1");
    // The second round must give the same answers without adding items, which the count below
    // confirms.
    for (int round = 0; round < 2; ++round) {
        CHECK(Fetch(2) == "two");
        CHECK(Fetch(3) == "A3");
        CHECK(Store("nine") == "A9");
    }
    // The three are A2 with "two", A3 with itself and A9 with "nine"; the unanswered "A1" leaves
    // no item behind.
    CHECK(Send(msg::GetValueItemCount, 1) == 3);
}

TEST_CASE("a lookup window's answer that cannot be read is no answer") {
    static const char bytes[] = "abc";
    for (const msg::LookupSide answer : {msg::LookupSide{1, -1, bytes},
                                         {1, 0x7FFFFFFF, bytes},
                                         {1, 3, nullptr},
                                         {static_cast<std::int32_t>(CellKind::List), 3, bytes},
                                         {static_cast<std::int32_t>(CellKind::None), 3, bytes}}) {
        CAPTURE(answer.kind);
        CAPTURE(answer.length);
        // A fresh fixture for each answer starts without value items, so the count of 0 speaks for
        // this answer alone.
        OwnerLinkFixture grid;
        grid.owner.On(msg::TranslateLookup, [answer](GridFixture&, msg::LookupRecord& record) {
            record.display = answer;
            // The handler claims success, so the refusal has to come from reading the record
            // itself.
            return true;
        });
        grid.Send(msg::SetColumnLookupWindow, 1, grid.Window());
        grid.Send(msg::SetColumnTranslatesByLookup, 1, true);
        CHECK(grid.Fetch(2) == "A2");
        CHECK(grid.Send(msg::GetValueItemCount, 1) == 0);
    }
}
