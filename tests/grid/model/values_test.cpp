#include <climits>

#include "grid/model/column_table.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "grid/model/extent.h"

using namespace vtl;

namespace {

CellText Text(std::string_view text) { return CellText::FromText(text); }
std::string TextOf(const CellText& value) { return value.GetText(); }

struct ColumnFixture {
    explicit ColumnFixture(std::string_view captions) {
        for (char caption : captions) table.InsertAt(0).caption = caption;
    }

    Extent rowHeight{15};
    bool linksNotFollowed = false;
    ColumnTable table{rowHeight, linksNotFollowed};
};

}  // namespace

TEST_CASE("cell values compare, and append without touching those that share them") {
    CHECK(CellText{}.Compare(Text("")) == -1);
    CHECK(Text("").Compare({}) == 1);
    CHECK(Text("ABC").Compare(Text("abc")) == 0);
    CHECK(Text("ABC").CompareDeep(Text("abc")) != 0);
    CHECK(TextOf(CellText{"abcdef", 3, CellKind{7}}) == "abc");

    CellText list;
    list.Append(Text("b"));
    const CellText pair = list;
    list.Append(list);
    CHECK(TextOf(list).empty());
    CHECK(list.ItemCount() == 4);
    CHECK(pair.ItemCount() == 2);
    CHECK(TextOf(list.GetItem(3)) == "b");
    CHECK(list.GetItem(4).IsEmpty());
    CHECK(list.CompareDeep(pair) == 0);
    CHECK(list.Compare(pair) != 0);
}

TEST_CASE("value items translate by their flags, and the default follows its pair") {
    ValueItemList list;
    list.SetAt(0, {Text("a"), Text("Apple")});
    list.SetAt(1, {Text("p"), {"pixels", 6, CellKind::Picture}});
    CHECK_FALSE(list.SetAt(3, {}));
    CHECK_FALSE(list.SetAt(-1, {}));

    struct Case {
        std::uint32_t flags;
        int defaultIndex;
        const char *value, *shown;
    };
    constexpr auto Translate = ValueItemFlags::Translate;
    for (const Case& test : {Case{0, 0, "x", "a"},
                             {0, 0, "P", "P"},
                             {Translate, -1, "A", "Apple"},
                             {Translate, -1, "x", "x"},
                             {Translate, 0, "x", "Apple"},
                             {Translate, 99, "x", "x"},
                             {ValueItemFlags::Pictures, -1, "P", "P"}}) {
        list.flags.bits = test.flags;
        list.defaultIndex = test.defaultIndex;
        CHECK(TextOf(list.Translate(Text(test.value))) == test.shown);
    }
    CHECK(list.GetDisplay(1).GetItem(1).IsPicture());
    CHECK(list.FindByDisplay(list.GetDisplay(1)) == 1);
    list.flags.bits = Translate;
    CHECK(list.FindByDisplay(Text("Apple")) == 0);
    CHECK(list.FindByDisplay(Text("a")) == ValueItemList::NoItem);

    list.defaultIndex = 0;
    list.InsertAt(0, {});
    CHECK(list.defaultIndex == 1);
    list.RemoveAt(0);
    CHECK(list.defaultIndex == 0);
    list.RemoveAt(0);
    CHECK(list.defaultIndex == ValueItemList::NoItem);

    // A default that names no pair yet keeps ahead of the pairs added before it, and never falls on one of them.
    list.Clear();
    list.defaultIndex = 0;
    list.InsertAt(0, {Text("n"), Text("New")});
    list.InsertAt(7, {Text("o"), Text("Old")});
    CHECK(list.defaultIndex == 2);
    CHECK(TextOf(list.Translate(Text("x"))) == "x");
    list.defaultIndex = INT_MAX;
    list.InsertAt(0, {});
    CHECK(list.defaultIndex == INT_MAX);
}

TEST_CASE("an extent follows its unit, and survives a unit of 0 and a huge count") {
    int unit = 14;
    Extent extent{&unit, 30};
    CHECK(extent.GetUnits() == 2);
    extent.SetRaw(0x80000003);
    CHECK(extent.GetPixels() == 42);
    CHECK(extent.Get(ExtentMode::Raw) == static_cast<int>(0x80000003));
    extent.SetValue(INT_MIN);
    CHECK(extent.GetPixels() + 2 > 0);
    unit = 0;
    extent.SetValue(INT_MAX);
    CHECK(extent.GetUnits() == INT_MAX);
}

TEST_CASE("column links stay true through insertion, exchange and removal") {
    ColumnFixture columns{"ABCDE"};
    ColumnTable& table = columns.table;
    table.SetLink(3, 2);
    table.SetLink(4, 5);
    CHECK(table.GetAt(2)->hasLinkedColumns);
    CHECK(table.GetEffective(3)->caption == "B");
    columns.linksNotFollowed = true;
    CHECK(table.GetEffective(3)->caption == "C");

    table.RemoveAt(2);
    CHECK(table.GetLink(2) == NoLink);
    CHECK(table.GetLink(3) == 4);
    table.InsertAt(1);
    table.Swap(5, 2);
    CHECK(table.GetMaster(4)->caption == "E");
    CHECK(table.NthLinked(2, 0) == 4);
    CHECK(table.NthLinked(2, 1) == 0);
    for (const int index : {-1, 0, 6}) table.RemoveAt(index);
    CHECK(table.GetCount() == 5);
}

TEST_CASE("the alternate numbering is a view of the same columns") {
    ColumnFixture columns{"AaB"};
    ColumnTable& table = columns.table;
    table.SetLink(2, 1);
    CHECK(table.IndexOfUnlinked(2, false) == 2);
    table.SetAlternate(true);
    CHECK(table.IndexOfUnlinked(2, false) == 3);
    CHECK(table.UnlinkedOrdinal(3) == 2);
    table.GetAt(2)->caption = "changed";
    table.InsertAt(0);
    CHECK(table.GetCount() == 3);
    table.SetAlternate(false);
    CHECK(table.GetCount() == 4);
    CHECK(table.GetAt(3)->caption == "changed");
}

TEST_CASE("the alternate numbering stays true through every change of the columns") {
    ColumnFixture columns{"ABCDEFGH"};
    ColumnTable& table = columns.table;
    table.SetLink(3, 2);
    table.SetAlternate(true);
    const auto listed = [&table] {
        std::vector<int> full;
        for (int index = 1; index <= table.GetCount(); ++index) full.push_back(table.FullIndex(index));
        return full;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"insert in the middle", [&] { table.InsertAt(2); }},
        {"append", [&] { table.InsertAt(0); }},
        {"exchange", [&] { table.Swap(1, 4); }},
        {"link", [&] { table.SetLink(5, 1); }},
        {"remove", [&] { table.RemoveAt(3); }},
        {"remove in the full numbering", [&] { table.ExtractFull(table.GetFullCount() - 1); }},
        {"remove a master",
         [&] {
             int place = 1;
             while (table.GetFullAt(place)->link == NoLink) ++place;
             table.ExtractFull(table.GetFullAt(place)->link);
         }},
    };
    for (const auto& [name, change] : changes) {
        CAPTURE(name);
        change();
        const std::vector<int> kept = listed();
        table.SetAlternate(false);
        table.SetAlternate(true);
        CHECK(kept == listed());
    }
}

TEST_CASE("under the alternate numbering, a run of insertions takes time in proportion to its length") {
    const auto fastest = [](int count) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int round = 0; round < 3; ++round) {
            ColumnFixture columns{""};
            columns.table.SetAlternate(true);
            const auto start = std::chrono::steady_clock::now();
            for (int column = 0; column < count; ++column) columns.table.InsertAt(0);
            best = std::min(best, std::chrono::steady_clock::now() - start);
            REQUIRE(columns.table.GetCount() == count);
        }
        return std::max(best, std::chrono::steady_clock::duration{1});
    };
    // Eight times as many take about eight times as long; a listing at every insertion made it sixty-four.
    CHECK(fastest(32000) / fastest(4000) < 24);
}

TEST_CASE("a column's format record is copied with it and destroyed once") {
    static int live = 0;
    const auto copy = [](const void*) -> void* { return new int{++live}; };
    const auto destroy = [](void* data) {
        --live;
        delete static_cast<int*>(data);
    };
    {
        ColumnFixture columns{"AB"};
        for (const int index : {1, 2, 2}) columns.table.GetAt(index)->SetFormatInfo({destroy, copy, copy(nullptr)});
        columns.table.CopyColumn(2, 1);
        CHECK(columns.table.GetAt(2)->caption == "A");
        CHECK(live == 2);
    }
    CHECK(live == 0);
}
