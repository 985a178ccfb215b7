// A program that holds the grid's window handle sends it words of its own, without the typed messages.

#include <doctest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "grid/window/grid.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

// Goes through the window procedure with bare words and returns the bare result, so a test sees
// the encoding that the typed Send hides.
LRESULT Raw(const GridFixture& grid, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(grid.Window(), message, wParam, lParam);
}

// Puts x in the low half and y in the high half; each keeps just its lower 16 bits.
LPARAM PointWord(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

TEST_CASE("the view options travel as the grid's word of view flags") {
    GridFixture grid;
    // The 3-D look and the no-erase mode.
    Raw(grid, msg::SetViewOptions.number, 0, 0x81);
    CHECK(Raw(grid, msg::GetViewOptions.number, 0, 0) == 0x81);
    // The typed getter decodes the same word into fields. Comparing the whole record also proves
    // that no other option was switched on.
    const ViewOptions view = grid.Send(msg::GetViewOptions);
    CHECK(view == ViewOptions{.threeD = true, .noErase = true});

    // Bit 19 is the card view; bit 8 names nothing, and comes back as it was set.
    Raw(grid, msg::SetViewOptions.number, 0, 0x80100);
    // Messages are pumped before the current split is examined for its new kind.
    grid.Pump();
    CHECK(grid.Engine().CurrentSplit().GetViewKind() == ViewKind::Card);
    CHECK(Raw(grid, msg::GetViewOptions.number, 0, 0) == 0x80100);
    grid.Send(msg::SetViewOptions, {.groupView = true, .transposedView = true});
    // 0x108000 is bits 15 and 20. Bits 8 and 19 of the earlier word are gone, so a typed set
    // replaces the word instead of adding to it.
    CHECK(Raw(grid, msg::GetViewOptions.number, 0, 0) == 0x108000);
}

TEST_CASE("points, split sizes and line heights travel in the word, each half 16 bits") {
    GridFixture grid;
    CHECK(Raw(grid, msg::RowFromPoint.number, 0, PointWord(grid.CellCenter(2, 3))) == 3);
    CHECK(Raw(grid, msg::ColumnFromPoint.number, 0, PointWord(grid.CellCenter(2, 3))) == 2);
    CHECK(Raw(grid, msg::SplitFromPoint.number, 0, PointWord(grid.CellCenter(2, 3))) == 1);
    // Splits count from 1, so 0 means that the point hits none.
    CHECK(Raw(grid, msg::SplitFromPoint.number, 0, MAKELPARAM(-5, -5)) == 0);
    // A point beyond 16 bits keeps its side rather than wrapping onto the grid.
    CHECK(grid.Send(msg::SplitFromPoint, POINT{0x10000 + 20, 20}) == 0);

    // The pitch runs from the top of one row to the top of the next, so it includes whatever
    // separates them; the high half of the line heights must equal it.
    const int pitch = grid.CellRect(1, 2).top - grid.CellRect(1, 1).top;
    CHECK(HIWORD(Raw(grid, msg::GetLineHeights.number, 0, 0)) == pitch);

    constexpr int Exact = static_cast<int>(SplitSizeMode::Exact);
    // The size goes in the low half and the mode in the high half, while the typed SplitSize names
    // the mode first.
    CHECK(Raw(grid, msg::SetSplitSize.number, 1, MAKELPARAM(200, Exact)) == 0);
    CHECK(Raw(grid, msg::GetSplitSize.number, 1, 0) == MAKELONG(200, Exact));
    CHECK(grid.Send(msg::GetSplitSize, 1) == SplitSize{SplitSizeMode::Exact, 200});
    // There is just one split here, so the typed getter has no value for split 2 and the raw
    // setter reports failure.
    CHECK(grid.Send(msg::GetSplitSize, 2) == std::nullopt);
    CHECK(Raw(grid, msg::SetSplitSize.number, 2, MAKELPARAM(200, Exact)) == static_cast<LRESULT>(Status::Failed));
}

// The extremes of an int, in words that no address takes on either width.
const LPARAM IntMax = static_cast<LPARAM>(~ULONG_PTR{0} ^ 0x80000000u);
// Cut to 32 bits, the constant above is 0x7FFFFFFF and this one 0x80000000. In a 64-bit word the
// upper half of both is all ones.
const LPARAM IntMin = static_cast<LPARAM>(~ULONG_PTR{0} << 31);

TEST_CASE("no message of the grid or its splits crashes on a small word or an extreme number") {
    // Words below 64 KB are never addresses; a record or a text that comes as one is refused.
    const std::pair<LPARAM, LPARAM> words[] = {
        {0, 0x81}, {0x81, 0},   {1, 0x81},   {0x81, 0x81},     {2, 0x10},        {0xFFFF, 0xFFFF}, {1, 1},     {0, -1},
        {-1, 0},   {IntMax, 1}, {1, IntMax}, {IntMax, IntMax}, {IntMin, IntMin}, {1, 0x7FFF},      {3, 0xFFFF}};
    int sent = 0;
    // Goes by number through the whole range, so a message added within it is covered without a
    // change here.
    for (UINT message = FirstGridMessage; message <= LastGridMessage; ++message) {
        // Tens of thousands of linked columns are inserted one by one, which takes minutes.
        if (message == msg::SetLinkedColumns.number) continue;
        CAPTURE(message);
        // A grid of its own for each message, since one may leave it with a thousand splits that slow the rest.
        GridFixture grid;
        for (const auto& [wParam, lParam] : words) {
            // A message may destroy the window; the remaining words would then have no receiver.
            if (!IsWindow(grid.Window())) break;
            Raw(grid, message, static_cast<WPARAM>(wParam), lParam);
            // Pumping after each send lets work that the message left for later, such as painting,
            // run while its number is still captured.
            grid.Pump();
            ++sent;
        }
    }
    // With one message skipped, a full run sends 15 pairs for each of Last - First messages. The
    // bound allows fewer than 15 sends to be lost: one window destroyed by its first pair costs
    // 14.
    CHECK(sent > std::ssize(words) * (LastGridMessage - FirstGridMessage - 1));
}

TEST_CASE("the grid's window takes a long text, a short buffer, a deleted font and an enormous size") {
    GridFixture grid;
    const std::string text(100'000, 'x');
    Raw(grid, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    CHECK(Raw(grid, WM_GETTEXTLENGTH, 0, 0) == std::ssize(text));
    char buffer[8] = "#######";
    // A buffer size of 0 must write nothing, not even a terminator.
    CHECK(Raw(grid, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)) == 0);
    CHECK(std::string_view(buffer) == "#######");
    // The size of 4 includes the terminator, so three characters are copied and the bytes after
    // the NUL stay as they were.
    CHECK(Raw(grid, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)) == 3);
    // Both views are given a length of 7, since a view built from a plain string would end at the
    // NUL.
    CHECK(std::string_view(buffer, 7) == std::string_view("xxx\0###", 7));

    HFONT font = CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    DeleteObject(font);
    // The handle is already dead when the grid receives it, yet the layout must still come out
    // with visible rows.
    Raw(grid, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    grid.Pump();
    const int rows = grid.Send(msg::GetFullVisibleRows);
    CHECK(rows > 0);

    // Announces a client area of 32767 by 32767 without resizing the window. After the real resize
    // the row count must match the earlier one.
    Raw(grid, WM_SIZE, SIZE_RESTORED, 0x7FFF7FFF);
    grid.Pump();
    grid.Resize({400, 300});
    grid.Pump();
    CHECK(grid.Send(msg::GetFullVisibleRows) == rows);
}

TEST_CASE("a text sent by a plain program is a NUL-terminated string, and null is the empty text") {
    struct Case {
        UINT set;
        // The six getters share this signature, with the column as their first argument, which
        // lets one table serve them.
        GridMessage<std::string(int, Unused)> get;
    };
    const std::string longText(100'000, 'x');
    // The order matters: the empty text follows "Hello", so it must really clear something, and
    // the long one must then replace an empty text.
    const std::string texts[] = {"Hello", "", longText};
    for (const auto& [set, get] : {Case{msg::SetColumnCaption.number, msg::GetColumnCaption},
                                   {msg::SetColumnFooterText.number, msg::GetColumnFooterText},
                                   {msg::SetColumnFilterText.number, msg::GetColumnFilterText},
                                   {msg::SetColumnDataField.number, msg::GetColumnDataField},
                                   {msg::SetColumnNumberFormat.number, msg::GetColumnNumberFormat},
                                   {msg::SetColumnExtraText.number, msg::GetColumnExtraText}}) {
        CAPTURE(set);
        GridFixture grid;
        for (const std::string& text : texts) {
            CHECK(Raw(grid, set, 2, reinterpret_cast<LPARAM>(text.c_str())) == 0);
            CHECK(grid.Send(get, 2) == text);
        }
        // Gives the null below a text to clear.
        Raw(grid, set, 2, reinterpret_cast<LPARAM>("Hello"));
        CHECK(Raw(grid, set, 2, 0) == 0);
        CHECK(grid.Send(get, 2).empty());
    }
}

TEST_CASE("a plain program's caption, split caption and group area text take room, and null clears them") {
    struct Case {
        UINT set;
        GridMessage<std::string(Unused, Unused)> get;
        bool takesRoom;
    };
    const std::string longText(100'000, 'y');
    for (const auto& [set, get, takesRoom] : {Case{msg::SetCaption.number, msg::GetCaption, true},
                                              {msg::SetSplitCaption.number, msg::GetSplitCaption, true},
                                              {msg::SetGroupAreaText.number, msg::GetGroupAreaText, false}}) {
        CAPTURE(set);
        GridFixture grid;
        // The top of row 1 before any text is set is the reference for whether a band takes room.
        const int top = grid.CellRect(1, 1).top;
        Raw(grid, set, 0, reinterpret_cast<LPARAM>("Hello"));
        grid.Pump();
        CHECK(grid.Send(get) == "Hello");
        // Comparing with takesRoom checks both ways: the captions must push the row down, and the
        // group area text must not.
        CHECK((grid.CellRect(1, 1).top > top) == takesRoom);
        Raw(grid, set, 0, reinterpret_cast<LPARAM>(longText.c_str()));
        CHECK(grid.Send(get) == longText);
        for (const LPARAM empty : {reinterpret_cast<LPARAM>(""), LPARAM{0}}) {
            Raw(grid, set, 0, reinterpret_cast<LPARAM>("Hello"));
            CHECK(Raw(grid, set, 0, empty) == 0);
            grid.Pump();
            CHECK(grid.Send(get).empty());
            // Landing on the exact starting position shows that the band has gone along with its
            // text.
            CHECK(grid.CellRect(1, 1).top == top);
        }
    }
}

TEST_CASE("a plain program finds a named style by its NUL-terminated name") {
    GridFixture grid;
    CHECK(Raw(grid, msg::FindNamedStyleId.number, 1, reinterpret_cast<LPARAM>("")) == style_id::NoName);
    CHECK(Raw(grid, msg::FindNamedStyleId.number, 1, 0) == style_id::NoName);
    // An unknown name gives index 0, not an error.
    CHECK(Raw(grid, msg::FindNamedIndex.number, 0, reinterpret_cast<LPARAM>("nowhere")) == 0);
}

TEST_CASE("the typed senders carry a text with its exact length, through the window and without one") {
    for (const bool windowless : {false, true}) {
        CAPTURE(windowless);
        GridFixture grid{{.windowless = windowless}};
        // Neither ends where a terminated string would.
        constexpr std::string_view withNul{"a\0b", 3};
        // The byte after these five is 'W', not a NUL, so code that ignored the length would
        // return "HelloWorld".
        const std::string_view prefix = std::string_view{"HelloWorld"}.substr(0, 5);
        grid.Send(msg::SetColumnCaption, 1, withNul);
        CHECK(grid.Send(msg::GetColumnCaption, 1) == withNul);
        grid.Send(msg::SetCaption, prefix);
        CHECK(grid.Send(msg::GetCaption) == "Hello");
        // A default string_view has a null pointer as well as a length of 0, and must still clear
        // the caption.
        grid.Send(msg::SetSplitCaption, std::string_view{});
        CHECK(grid.Send(msg::GetSplitCaption).empty());
    }
}

TEST_CASE("bookmark bytes keep their record from a plain program, NULs and all") {
    GridFixture grid;
    const std::string_view bytes{"a\0b", 3};
    // The word points to the string_view itself, not to characters: the pointer and length in that
    // record are what carry the bytes past the NUL.
    CHECK(Raw(grid, msg::CacheRowBookmarkText.number, 0, reinterpret_cast<LPARAM>(&bytes)) == 0);
    const CellText bookmark = grid.Send(msg::GetRowBookmark, 1);
    CHECK(std::string_view(reinterpret_cast<const char*>(bookmark.Bytes().data()), bookmark.Bytes().size()) == bytes);
}
