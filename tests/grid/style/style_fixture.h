#pragma once

#include "framework/graphics/bitmap_record.h"
#include "grid/style/built_in_styles.h"
#include "grid/style/style_requests.h"
#include "grid/style/style_table.h"

namespace vtl::test {

inline constexpr COLORREF Red = RGB(255, 0, 0);
inline constexpr COLORREF Green = RGB(0, 255, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 255);

/// A picture that is one colour all over.
inline CellText GreyPicture(int width, int height, std::uint8_t level) {
    const BITMAPINFOHEADER header = InitDibHeader(width, height, 24);
    std::vector<std::uint8_t> dib(sizeof header + header.biSizeImage, level);
    std::memcpy(dib.data(), &header, sizeof header);
    const BitmapRecord record = DibToRecord(dib);
    return {record.data(), record.size(), CellKind::Picture};
}

/// The styles of a grid with one split and one column.
struct StyleFixture {
    StyleSlots Slots() {
        StyleSlots slots;
        grid.AppendSlots(slots);
        split.AppendSlots(slots, grid, 1);
        column.AppendSlots(slots, split, 1, 1);
        return slots;
    }

    /// Names a built-in style's attributes, as the controls do for their standard styles.
    GridStyle& Name(const char* name, const GridStyle& model, const GridStyle* parent = nullptr) {
        StyleRecord record;
        record.name = name;
        record.namedIndex = model.Id();
        REQUIRE(CreateNamedStyle(table, record, true) == Status::Ok);
        if (parent) REQUIRE(SetNamedStyleParent(table, {record.id, parent->Id()}) == Status::Ok);
        return *table.Find(record.id);
    }

    StyleTable table;
    GridStyles grid{table};
    SplitStyles split{table, grid};
    ColumnStyles column{table, split};
};

}  // namespace vtl::test
