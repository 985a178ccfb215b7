#include <doctest.h>

#include <cstdint>
#include <limits>

#include "controls/binding/served_list.h"

namespace vtl::test {
namespace {

void BindTo(const ListFixture& consumer, IUnknown* source) {
    consumer.Put("RowSource", source);
    consumer.Settle();
}

class Listener : public ComObject<DataSourceListener> {
public:
    STDMETHODIMP dataMemberChanged(DataMember member) override {
        if (!member) ++changes;
        return S_OK;
    }
    STDMETHODIMP dataMemberAdded(DataMember) override { return S_OK; }
    STDMETHODIMP dataMemberRemoved(DataMember) override { return S_OK; }

    int changes = 0;
};

TEST_CASE("own source: a second list shows the rows of the first, follows it, and survives its end") {
    for (const DataModeConstants mode : {vnlUnbound, vnlUnboundAp, vnlAddItem}) {
        CAPTURE(mode);
        ServedList first(mode, 3);
        const ListFixture second;
        BindTo(second, first.Unknown());
        REQUIRE(second.Get("VisibleRows") == 3);
        CHECK(second.CellText(2, 1) == "C3");

        first.rows = 4;
        // In the plain unbound mode ReBind only repaints; Refresh reads the rows again and tells the consumers.
        if (mode == vnlAddItem) first.Call("AddItem", {"Row 4;C4"});
        if (mode == vnlUnbound) first.Call("Refresh");
        if (mode == vnlUnboundAp) first.Call("ReBind");
        first.Settle();
        second.Settle();
        CHECK(second.Get("VisibleRows") == 4);

        SUBCASE("closed") {
            first.Close();
            second.Settle();
            CHECK(second.Get("VisibleRows") == 0);
        }
        SUBCASE("abandoned") {
            first.Abandon();
            second.Call("Refresh");
            BindTo(second, nullptr);
            CHECK(second.Get("VisibleRows") == 0);
        }
    }
}

TEST_CASE("own source: it serves the non-bound modes only, and tells its listeners of every change") {
    const ListFixture list{{"Apple;10"}};
    const auto source = list.As<DataSource>();
    REQUIRE(source);
    const auto listener = MakeCom<Listener>();
    CHECK(source->addDataSourceListener(nullptr) == E_INVALIDARG);
    for (int times = 0; times < 2; ++times) REQUIRE(source->addDataSourceListener(listener.Get()) == S_OK);

    list.Put("DataMode", vnlBound);
    CHECK(std::exchange(listener->changes, 0) > 0);
    InterfacePtr<IUnknown> rowset;
    CHECK(source->getDataMember(nullptr, __uuidof(IRowset), rowset.Put()) == E_FAIL);
    CHECK_FALSE(list.As<DataSource>());

    source->removeDataSourceListener(listener.Get());
    list.Put("DataMode", vnlAddItem);
    CHECK(listener->changes == 0);
    CHECK(source->getDataMember(nullptr, __uuidof(IRowset), rowset.Put()) == S_OK);
    // One that is never removed is released with the control.
    source->addDataSourceListener(listener.Get());
}

TEST_CASE("own source: lists that are bound in a ring come to rest") {
    ListFixture first{{"Apple;10"}};
    ListFixture second{{"Cherry;30"}};
    first.TryPut("RowSource", second.Unknown());
    second.TryPut("RowSource", first.Unknown());
    first.TryPut("RowSource", first.Unknown());
    first.Settle();
    first.Close();
    second.Close();
    CHECK(first.server.CanUnload());
}

TEST_CASE("own rowset: it has the control's columns, bound and unbound, and lets everything go at its end") {
    ListFixture list;
    CHECK_FALSE(list.As<IRowset>());
    RegisterCompanions();
    list.Put("Columns(0).DataField", "Name");
    list.Put("Columns(1).Caption", "Extra");
    list.Call("HoldFields");
    list.events.On("UnboundColumnFetch", [](const EventCall& call) { call.Set(2, "extra " + call[0].Text()); });
    list.Bind(4);

    auto rowset = list.As<IRowsetScroll>();
    REQUIRE(rowset);
    DBCOUNTITEM count = 0;
    CHECK(rowset->GetApproximatePosition(DB_NULL_HCHAPTER, 0, nullptr, nullptr, &count) == S_OK);
    CHECK(count == 4);
    {
        Value values[2];
        DBBINDING bindings[2];
        for (const DBORDINAL index : {0, 1}) {
            bindings[index] = {.iOrdinal = index + 1,
                               .obValue = index * sizeof(VARIANT),
                               .dwPart = DBPART_VALUE,
                               .wType = DBTYPE_VARIANT};
        }
        HACCESSOR accessor;
        REQUIRE(rowset.As<IAccessor>()->CreateAccessor(DBACCESSOR_ROWDATA, 2, bindings, 0, &accessor, nullptr) == S_OK);
        HROW row;
        HROW* rows = &row;
        REQUIRE(rowset->GetNextRows(DB_NULL_HCHAPTER, 2, 1, &count, &rows) == S_OK);
        REQUIRE(rowset->GetData(row, accessor, values) == S_OK);
        CHECK(values[0] == "Row 3");
        CHECK(values[1] == "extra 3");
    }
    list.Close();
    CHECK_FALSE(list.server.CanUnload());
    rowset.Clear();
    CHECK(list.server.CanUnload());
}

TEST_CASE("own rowset: the queries of a consumer reach one rowset, until the columns change") {
    RegisterCompanions();
    ListFixture list;
    list.Bind(4);
    const auto identity = [&](auto queried) {
        REQUIRE(queried);
        return queried.template As<IUnknown>().Get();
    };
    const auto rowset = list.As<IRowset>();
    const auto accessor = list.As<IAccessor>();
    CHECK(identity(rowset) == identity(accessor));
    CHECK(identity(list.As<IColumnsInfo>()) == identity(rowset));

    list.Put("Columns(1).Caption", "Other");
    const auto changed = list.As<IRowset>();
    CHECK(identity(changed) != identity(rowset));
    CHECK(identity(list.As<IRowsetLocate>()) == identity(changed));
}

TEST_CASE("own rowset: a step as far as a consumer can ask for, either way, finds the end of the rows") {
    RegisterCompanions();
    ServedList list(vnlUnbound, 10);
    const auto rowset = list.As<IRowsetLocate>();
    REQUIRE(rowset);
    const std::int64_t farthest[] = {std::numeric_limits<DBROWOFFSET>::min(), std::numeric_limits<DBROWOFFSET>::max(),
                                     std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(),
                                     std::numeric_limits<LONG>::min() + 3};
    for (const BYTE start : {BYTE{DBBMK_FIRST}, BYTE{DBBMK_LAST}}) {
        for (const std::int64_t offset : farthest) {
            CAPTURE(offset);
            DBCOUNTITEM obtained = 7;
            HROW row = DB_NULL_HROW;
            HROW* rows = &row;
            const HRESULT answer = rowset->GetRowsAt(0, DB_NULL_HCHAPTER, 1, &start, static_cast<DBROWOFFSET>(offset),
                                                     1, &obtained, &rows);
            CHECK(answer == DB_S_ENDOFROWSET);
            CHECK(obtained == 0);
        }
    }
    CHECK(list.Top() == "Row 1");
}

}  // namespace
}  // namespace vtl::test
