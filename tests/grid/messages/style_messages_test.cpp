#include "framework/win32/bstr.h"
#include "framework/win32/com_object.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/safe_array.h"
#include "support/grid/grid_fixture.h"

using namespace vtl;
using namespace vtl::test;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

StyleRecord Address(int id, int split = 0, int column = 0, const char* name = "") {
    StyleRecord record;
    record.id = id;
    record.split = split;
    record.column = column;
    record.name = name;
    return record;
}

StyleRecord Read(const GridFixture& grid, StyleRecord record) {
    REQUIRE(grid.Send(msg::GetStyle, record) == Status::Ok);
    return record;
}

void PaintRed(const GridFixture& grid, StyleRecord record) {
    record.mask = style_mask::BackColor;
    record.backColor = Red;
    REQUIRE(grid.Send(msg::SetStyle, record) == Status::Ok);
}

/// Takes lines until it is full.
struct LineBag : ComObject<IPropertyBag> {
    STDMETHODIMP Read(LPCOLESTR, VARIANT*, IErrorLog*) override { return E_NOTIMPL; }
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override {
        if (lines.size() == capacity) return STG_E_MEDIUMFULL;
        CHECK(std::wstring{name} == L"_StyleDefs(" + std::to_wstring(lines.size()) + L")");
        lines.emplace_back(BstrView(value->bstrVal));
        return S_OK;
    }

    std::size_t capacity = SIZE_MAX;
    std::vector<Bstr> lines;
};

}  // namespace

TEST_CASE("style messages find named styles, and fail for what is not there") {
    const GridFixture grid{{.windowless = true}};
    for (StyleRecord record : {Address(0), Address(style_id::NoStyle), Address(9999), Address(style_id::ByName),
                               Address(style_id::SplitStyle, 2), Address(style_id::ColumnStyle, 1, 5)}) {
        CHECK(grid.Send(msg::GetStyle, record) == Status::Failed);
    }

    StyleRecord normal = Address(0, 0, 0, "Normal");
    normal.namedIndex = 0;  // the root, which can have no named parent
    CHECK(grid.Send(msg::CreateNamedStyleFrom, normal) == Status::Failed);
    CHECK(grid.Send(msg::GetNamedStyleCount) == 0);
    normal.namedIndex = Read(grid, Address(style_id::Style)).id;
    REQUIRE(grid.Send(msg::CreateNamedStyleFrom, normal) == Status::Ok);
    StyleRecord alert = Address(0, 0, 0, "Alert");
    REQUIRE(grid.Send(msg::CreateNamedStyle, alert) == Status::Ok);

    CHECK(grid.Send(msg::FindNamedStyleId, "ALERT") == alert.id);
    CHECK(grid.Send(msg::FindNamedIndex, "none") == 0);
    CHECK(grid.Send(msg::FindNamedIndex, "") == style_id::NoName);
    StyleRecord second = Address(1);
    CHECK(grid.Send(msg::GetStyleIdOfOrdinal, second) == Status::Ok);
    CHECK(second.namedIndex == alert.id);
    // Any wParam but 0 reads the other way, and 1324 knows no wParam beyond 3.
    const auto address = [](auto& request) { return reinterpret_cast<LPARAM>(&request); };
    StyleRecord ordinal = Address(alert.id);
    CHECK(grid.Deliver(msg::GetOrdinalOfStyleId.number, 7, address(ordinal)) == 0);
    CHECK(ordinal.namedIndex == 1);
    std::string_view name = "Alert";
    CHECK(grid.Deliver(msg::FindNamedStyleId.number, 2, address(name)) == alert.id);
    for (const WPARAM selector : {4u, 99u}) {
        StyleRecord painted = Address(style_id::Style);
        painted.mask = style_mask::BackColor;
        CHECK(grid.Deliver(msg::SetStyle.number, selector, address(painted)) == -1);
    }

    PaintRed(grid, Address(style_id::ByName, 0, 0, "alert"));
    const NamedParentRequest link{grid.Send(msg::FindNamedIndex, "Alert"), style_id::ColumnStyle, 1, 2};
    REQUIRE(grid.Send(msg::SetNamedParent, link) == Status::Ok);
    CHECK(Read(grid, Address(style_id::ColumnStyle, 0, 2)).backColor == Red);
    CHECK(Read(grid, Address(style_id::ColumnStyle, 0, 1)).backColor != Red);

    StyleRecord merged;
    merged.namedIndex = 9999;
    CHECK(grid.Send(msg::MergeStyle, merged) == Status::Failed);
    merged.namedIndex = alert.id;
    REQUIRE(grid.Send(msg::MergeStyle, merged) == Status::Ok);
    CHECK(merged.mask == style_mask::BackColor);
    REQUIRE(grid.Send(msg::ResetStyle, alert) == Status::Ok);
    CHECK(Read(grid, Address(style_id::ColumnStyle, 0, 2)).backColor != Red);
    REQUIRE(grid.Send(msg::GetParentStyle, alert) == Status::Ok);
    CHECK(alert.name == "Normal");

    // A template id that no style has still makes the named style, under the root rather than "Normal".
    for (const WPARAM selector : {1u, 2u}) {
        StyleRecord orphan = Address(0, 0, 0, selector == 1 ? "Orphan1" : "Orphan2");
        orphan.namedIndex = 9999;
        REQUIRE(grid.Deliver(msg::CreateNamedStyle.number, selector, address(orphan)) == 0);
        CHECK(grid.Send(msg::FindNamedStyleId, std::string_view{orphan.name}) == orphan.id);
        CHECK(grid.Send(msg::GetParentStyle, orphan) == Status::Failed);
    }
    CHECK(grid.Send(msg::GetNamedStyleCount) == 4);
}

TEST_CASE("a named style merged into a record adds its flags, and its alignment where the record has none") {
    const GridFixture grid{{.windowless = true}};
    StyleRecord normal = Address(0, 0, 0, "Normal");
    normal.namedIndex = Read(grid, Address(style_id::Style)).id;
    REQUIRE(grid.Send(msg::CreateNamedStyleFrom, normal) == Status::Ok);
    StyleRecord plain = Address(0, 0, 0, "Plain");
    REQUIRE(grid.Send(msg::CreateNamedStyle, plain) == Status::Ok);
    StyleRecord change = Address(plain.id);
    change.mask = style_mask::WrapText | style_mask::Locked | style_mask::Alignment;
    change.flags = style_mask::Locked;
    change.alignment = CellAlignment::Right;
    REQUIRE(grid.Send(msg::SetStyle, change) == Status::Ok);

    for (const auto& [before, after] :
         {std::pair{CellAlignment::Left, CellAlignment::Right}, {CellAlignment::Center, CellAlignment::Center}}) {
        StyleRecord merged;
        merged.mask = style_mask::WrapText;
        merged.flags = style_mask::WrapText;
        merged.alignment = before;
        merged.namedIndex = plain.id;
        REQUIRE(grid.Send(msg::MergeStyle, merged) == Status::Ok);
        CHECK(merged.flags == (style_mask::WrapText | style_mask::Locked));
        CHECK(merged.mask == change.mask);
        CHECK(merged.alignment == after);
    }
}

TEST_CASE("a grid takes over another's saved styles, whatever its number of columns") {
    const GridFixture source{{.windowless = true}};
    PaintRed(source, Address(style_id::ColumnHeading, 1, 3));
    StyleRecord large = Address(style_id::Style);
    large.mask = style_mask::Font;
    large.font = {0, 3000, 0, "Arial"};
    REQUIRE(source.Send(msg::SetStyle, large) == Status::Ok);

    const GridFixture target{{.columns = 6, .windowless = true}};
    REQUIRE(target.Send(msg::GetRowHeight) < source.Send(msg::GetRowHeight));
    CHECK(target.Send(msg::LoadStyleBlock, nullptr) == Status::Failed);
    SUBCASE("as a block") {
        const auto block = GlobalMemory::Adopt(source.Send(msg::SaveStyleBlock));
        REQUIRE(target.Send(msg::LoadStyleBlock, block.Get()) == Status::Ok);
    }
    SUBCASE("as text") {
        const auto bag = MakeCom<LineBag>();
        REQUIRE(source.Send(msg::SaveStyleText, bag.Get()));
        const SafeArray lines{VT_BSTR, bag->lines.size()};
        std::ranges::transform(bag->lines, lines.Elements<BSTR>().begin(), &Bstr::Detach);
        REQUIRE(target.Send(msg::LoadStyleText, lines.Get()) == Status::Ok);

        bag->lines.clear();
        bag->capacity = 3;
        CHECK_FALSE(source.Send(msg::SaveStyleText, bag.Get()));
    }
    CHECK(Read(target, Address(style_id::ColumnHeading, 1, 3)).backColor == Red);
    CHECK(Read(target, Address(style_id::ColumnStyle, 1, 6)).font.size == 3000);
    CHECK(target.Send(msg::GetRowHeight) == source.Send(msg::GetRowHeight));
}
