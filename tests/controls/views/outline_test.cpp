/*
 * Binds a list in outline view to hierarchical rowsets held in memory, and checks what its rows
 * show as groups are opened, closed, scrolled and rebound. The data is built first, level under
 * level; the fixture then registers the companions, chooses the view and hands over the source.
 * Tests click a group's glyph and compare the texts in view, and one counts fetches to see when
 * children are read. The data must outlive the list, because its destructor checks that everything
 * held was given back.
 */
#include "framework/win32/scope_exit.h"
#include "resources/enumerations.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

constexpr int OutlineView = 1;

/// Rowsets of one text column each, in which every level's rows are the children of those above.
class Hierarchy {
public:
    // A level above the last gets a chapter column for its children, so Hierarchy(2) has Name and
    // Below on top and Name alone beneath.
    explicit Hierarchy(int levelCount) {
        for (int level = 0; level < levelCount; ++level) {
            std::vector<TableColumn> columns{{.name = L"Name", .size = 10}};
            if (level + 1 < levelCount) columns.push_back(ChapterColumn(L"Below"));
            levels.push_back(MakeCom<MemoryRowset>(std::make_shared<MemoryTable>(columns)));
            if (level > 0) levels[level - 1]->SetChild(levels[level]);
        }
    }
    // Chapters and accessors must be released by now, so a test declares its Hierarchy before the
    // list: locals are destroyed in reverse order.
    ~Hierarchy() {
        for (const auto& level : levels) {
            CHECK(level->HeldChapterCount() == 0);
            CHECK(level->AccessorCount() == 0);
        }
    }

    /// Answers the new row's id.
    int Add(int level, const std::string& name, int parent = 0) { return levels[level]->Table().Add({name}, parent); }
    /// A top row with children that are named after it: "A1", "A2" and so on.
    void AddFamily(const std::string& name, int children) {
        const int parent = Add(0, name);
        for (int child = 1; child <= children; ++child) Add(1, name + std::to_string(child), parent);
    }

    std::vector<InterfacePtr<MemoryRowset>> levels;
};

class OutlineFixture : public ListFixture {
public:
    explicit OutlineFixture(const Hierarchy& data) {
        // Registration comes before the source is put, since that put fails with
        // REGDB_E_CLASSNOTREG when a companion is not registered.
        RegisterCompanions();
        Put("DataView", OutlineView);
        source->SetMember(L"tree", data.levels.front());
        Put("RowSource", source->Unknown());
        Settle();
    }

    void ClickGlyph(int row, int column = 0) const { Click({CellRect(row, column).left + 8, Cell(row, column).y}); }

    /// The texts of the rows in view, separated by spaces.
    std::string Shown(int column) const {
        std::string texts;
        // The separator depends on the row and not on the text, so a blank cell still shows: A3, a
        // blank and C1 give two spaces between the names, and a blank first row gives a leading
        // space.
        for (int row = 0; row < Get("VisibleRows").Int(); ++row) texts += (row ? " " : "") + CellText(row, column);
        return texts;
    }
};

TEST_CASE("outline: a click opens and closes a group, whose children are read once") {
    Hierarchy data(2);
    data.AddFamily("A", 3);
    data.AddFamily("B", 0);
    data.AddFamily("C", 2);
    OutlineFixture list(data);
    CHECK(list.Get("DataMode") == vnlUnboundSt);
    CHECK(list.Get("Columns(1).DataField") == "Name1");
    CHECK(list.Shown(0) == "A B C");
    CHECK(data.levels[1]->fetchCalls == 0);

    // The lower group is opened first, because opening A adds two rows and moves C from row 2 to
    // row 4.
    list.ClickGlyph(2);
    list.ClickGlyph(0);
    CHECK(list.Shown(0) == "A A A B C C");
    CHECK(list.Shown(1) == "A1 A2 A3  C1 C2");
    CHECK(list.Get("ApproxCount") == 6);
    const int reads = data.levels[1]->fetchCalls;

    // Row 1 now shows A2, so a click beside a later child closes the group too, and the current
    // row goes back to the group's own.
    list.ClickGlyph(1);
    CHECK(list.Shown(0) == "A B C C");
    CHECK(list.Get("Row") == 0);
    // Row 1 is now B, which has no children, so this click changes nothing. A is then opened again
    // from what was read before, without a new fetch.
    list.ClickGlyph(1);
    list.ClickGlyph(0);
    CHECK(list.Shown(1) == "A1 A2 A3  C1 C2");
    CHECK(data.levels[1]->fetchCalls == reads);
}

TEST_CASE("outline: three levels, whose late rows do not spill into their neighbours") {
    Hierarchy data(3);
    const int a = data.Add(0, "A");
    const int p = data.Add(1, "p", a);
    const int q = data.Add(1, "q", a);
    const int r = data.Add(1, "r", data.Add(0, "B"));
    for (const auto& [name, parent] : {std::pair{"p1", p}, {"p2", p}, {"q1", q}, {"q2", q}, {"r1", r}}) {
        data.Add(2, name, parent);
    }
    OutlineFixture list(data);
    // Both rows arrive after the binding and appear in none of the texts below. Were the new child
    // of p shown, it would come after p2, where q1 stands.
    data.Add(2, "late", p);
    data.Add(1, "late", a);

    list.ClickGlyph(1);
    list.ClickGlyph(0);
    CHECK(list.Shown(1) == "p q r");
    // Again from the bottom up, now on the second level. The row r is never clicked, yet its one
    // child r1 is expected beside it.
    list.ClickGlyph(1, 1);
    list.ClickGlyph(0, 1);
    CHECK(list.Shown(1) == "p p q q r");
    CHECK(list.Shown(2) == "p1 p2 q1 q2 r1");
    list.ClickGlyph(0);
    CHECK(list.Shown(0) == "A B");
}

TEST_CASE("outline: a group of 12,000 scrolls to its end, and closes from there") {
    Hierarchy data(2);
    // The top level ends with this group, which takes it past its bound.
    data.AddFamily("A", 1);
    data.AddFamily("B", 12'000);
    data.AddFamily("C", 1);
    OutlineFixture list(data);
    CHECK(list.Shown(0) == "A B");
    list.ClickGlyph(1);
    // A covers one row and B 12,000.
    CHECK(list.Get("ApproxCount") == 12'001);
    list.ScrollVertically(SB_THUMBPOSITION, 10'000);
    CHECK(list.Shown(1).ends_with("B11999 B12000"));

    // Row 1 in view lies deep inside B here. Closing must bring the view back to the top and leave
    // the current row on B.
    list.ClickGlyph(1);
    CHECK(list.Shown(0) == "A B");
    CHECK(list.Get("Row") == 1);
}

TEST_CASE("outline: the top level stops once its groups cover 4950 numbered rows") {
    struct Case {
        int children;
        int groups;
    };
    // A group of two children covers two numbered rows, one without children covers one.
    for (const auto [children, groups] : {Case{0, 4950}, {2, 2475}, {3, 1650}}) {
        CAPTURE(children);
        Hierarchy data(2);
        // With 5000 parents it is the bound that stops the reading, not the end of the data: 4950
        // / 3 gives 1650 groups of three.
        for (int parent = 0; parent < 5000; ++parent) data.AddFamily("P" + std::to_string(parent), children);
        // The temporary list is gone at the end of this statement, before data is destroyed and
        // checked.
        CHECK(OutlineFixture(data).Get("ApproxCount") == groups);
    }
}

TEST_CASE("outline: it follows its source, and ends with it") {
    Hierarchy data(2);
    data.AddFamily("A", 2);
    OutlineFixture list(data);
    CHECK(Query<DataSource>(ObjectOf(list.Get("RowSource"))).Get() == list.source.Get());
    list.ClickGlyph(0);
    // Added after the binding, so B shows once the source is read again. Each subcase starts from
    // a fresh run of the lines above.
    data.AddFamily("B", 2);

    SUBCASE("rebinding reads it again, collapsed") {
        list.Call("ReBind");
        list.Settle();
        CHECK(list.Shown(0) == "A B");
        list.ClickGlyph(1);
        CHECK(list.Shown(1) == " B1 B2");
    }
    SUBCASE("a member that turns flat has nothing to open") {
        list.source->SetMember(L"tree", MakeNumberedTable(3));
        list.source->AnnounceMemberChanged(L"");
        list.Settle();
        // A flat row has no group, so the click must leave the three rows as they are.
        list.ClickGlyph(0);
        CHECK(list.Shown(1) == "Row 1 Row 2 Row 3");
    }
    SUBCASE("another member is bound plainly, and the first one outlined again") {
        list.source->SetMember(L"flat", MakeNumberedTable(2));
        list.Put("RowMember", "flat");
        list.Settle();
        CHECK(list.Get("DataMode") == vnlBound);
        CHECK(list.Shown(1) == "Row 1 Row 2");
        list.Put("RowMember", "tree");
        list.Settle();
        CHECK(list.Shown(0) == "A B");
    }
    SUBCASE("no source") {
        list.Put("RowSource", static_cast<IUnknown*>(nullptr));
        CHECK(list.Get("DataMode") == vnlBound);
        CHECK(list.source->ListenerCount() == 0);
    }
    SUBCASE("a handler takes the source away in the middle of a toggle") {
        // A is open and row 1 is A2, so the click toggles A; the first event to come drops the
        // source while that is under way.
        list.events.OnAny([&](const EventCall&) { list.Put("RowSource", static_cast<IUnknown*>(nullptr)); });
        list.ClickGlyph(1);
        CHECK(list.source->ListenerCount() == 0);
    }
}

TEST_CASE("outline: without the data server or the array the list says so, and shows its rows as a bound list does") {
    Hierarchy data(2);
    data.AddFamily("A", 2);
    data.AddFamily("B", 1);
    RegisterCompanions();
    struct Missing {
        const char* file;
        size_t dialogs;
    };
    for (const Missing missing : {Missing{"VTOGUB7.DLL", 1}, Missing{"tabulon.dll", 0}}) {
        CAPTURE(missing.file);
        const ServerLibrary server(missing.file);
        REQUIRE(server.Call("DllUnregisterServer") == S_OK);
        // Puts the registration back even when a later REQUIRE throws. It is declared before the
        // list, so the list is gone by the time it runs.
        const ScopeExit registerAgain([&] { static_cast<void>(server.Call("DllRegisterServer")); });
        const ExpectedDialogs dialogs;
        ListFixture list;
        list.Put("DataView", OutlineView);
        list.source->SetMember(L"tree", data.levels.front());
        // The put reports the unregistered class and still binds: the checks below find both top
        // rows in a bound list.
        CHECK(list.TryPut("RowSource", list.source->Unknown()).Error() == REGDB_E_CLASSNOTREG);
        list.Settle();
        CHECK(dialogs.shown.size() == missing.dialogs);
        CHECK(list.Get("DataMode") == vnlBound);
        CHECK(list.Get("Columns(0).DataField") == "Name");
        CHECK(list.Get("VisibleRows") == 2);
        CHECK(list.CellText(1, 0) == "B");
    }
}

TEST_CASE("outline: a level that cannot be read has no rows") {
    Hierarchy data(2);
    data.levels[1] = MakeCom<MemoryRowset>(std::make_shared<MemoryTable>(std::vector<TableColumn>{}));
    // The constructor linked the parent to the old rowset, so it is pointed at the replacement,
    // whose table has no columns.
    data.levels[0]->SetChild(data.levels[1]);
    data.AddFamily("A", 2);
    OutlineFixture list(data);
    list.ClickGlyph(0);
    CHECK(list.Shown(0) == "A");
}

}  // namespace
}  // namespace vtl::test
