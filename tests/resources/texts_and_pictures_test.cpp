/*
 * Checks the strings, version, bitmaps and cursors in the resources against fixed expectations.
 * Strings and the version come from the server's file by way of ServerString and ServerResources,
 * while pictures and cursors are loaded from the module of the test program. Picture holds a
 * bitmap selected into a memory device context, so that single pixels can be read back.
 */
#include <doctest.h>

#include "framework/win32/gdi.h"
#include "resources/errors.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "server_module.h"

namespace vtl {
namespace {

using namespace std::string_literals;

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);

/// A bitmap of the test program itself, which links the resources as the engine's tests do.
class Picture {
public:
    explicit Picture(WORD id)
        : bitmap_(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id))), selected_(dc_.Get(), bitmap_.Get()) {
        // GetObjectA returns 0 for a bitmap that did not load, so a missing resource ends the test
        // here and no later check works with empty sizes.
        REQUIRE(GetObjectA(bitmap_.Get(), sizeof info_, &info_) != 0);
    }

    std::pair<int, int> Size() const { return {info_.bmWidth, info_.bmHeight}; }
    COLORREF At(int x, int y) const { return GetPixel(dc_.Get(), x, y); }
    // Rows count from the top, so in a picture 13 pixels high this is the pixel at (0, 12).
    COLORREF BottomLeft() const { return At(0, info_.bmHeight - 1); }
    bool Has(COLORREF colour) const {
        for (int i = 0; i < info_.bmWidth * info_.bmHeight; ++i) {
            // One index runs through all pixels row by row: at a width of 13, i = 14 is x = 1, y =
            // 1.
            if (At(i % info_.bmWidth, i / info_.bmWidth) == colour) return true;
        }
        return false;
    }

private:
    // The order of these members matters: the selection is built from the two above it and is
    // destroyed before them, since GDI does not delete a bitmap properly while a device context
    // still has it selected.
    OwnedDC dc_{CreateCompatibleDC(nullptr)};
    GdiObject<HBITMAP> bitmap_;
    SelectedObject selected_;
    BITMAP info_{};
};

std::pair<int, int> HotspotOf(WORD id) {
    ICONINFO info{};
    REQUIRE(GetIconInfo(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)), &info));
    // GetIconInfo creates these bitmaps for the caller to delete, which is why they get owners
    // although nobody reads them.
    const GdiObject<HBITMAP> mask(info.hbmMask), colours(info.hbmColor);
    return {info.xHotspot, info.yHotspot};
}

TEST_CASE("errors and messages count down from 24096, and strings stand at their ids") {
    CHECK(error::InvalidSplitIndex == static_cast<HRESULT>(0x800A1864));
    // 6244 is 0x1864, the low word of the error code above, so its sentence stands at 24096 - 6244
    // = 17852.
    CHECK(ServerString(24096 - 6244) == "Invalid split index");
    CHECK(ServerString(24096 - message_id::StyleSample) == " AaBbYyZz ");
    CHECK(ServerString(string_id::ComboSplitsPage).empty());
    // The suffix keeps the nulls inside the literal; without it the expected text would end at the
    // first one, after "(*.grx)".
    CHECK(ServerString(string_id::LayoutFilter) == "Layout Files (*.grx)\0*.grx\0All Files (*.*)\0*.*\0"s);
}

TEST_CASE("the server has a version") {
    CHECK(FindResourceA(ServerResources(), MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION) != nullptr);
}

TEST_CASE("pictures have the sizes and colours that their painters rely on") {
    using namespace bitmap_id;
    for (const WORD id : {CheckOff3D, CheckOn3D, CheckOffFlat, CheckOnFlat}) {
        const Picture box(id);
        CHECK(box.Size() == std::pair{13, 13});
        CHECK(box.Has(White));
        // Red is the mark itself: it has to be there in the two checked boxes and absent from the
        // two others.
        CHECK(box.Has(Red) == (id == CheckOn3D || id == CheckOnFlat));
    }
    const std::pair<WORD, std::pair<int, int>> transparent[] = {
        {RadioOff3D, {13, 13}},      {RadioOn3D, {13, 13}},
        {RadioOffFlat, {13, 13}},    {RadioOnFlat, {13, 13}},
        {GroupCollapsed, {13, 13}},  {GroupExpanded, {13, 13}},
        {EditingMarker, {11, 11}},   {AddNewMarker, {9, 9}},
        {CurrentRowMarker, {7, 11}}, {CurrentRowMarkerRightToLeft, {7, 11}},
        {ListToolbox, {16, 15}},     {ComboToolbox, {16, 15}}};
    for (const auto& [id, size] : transparent) {
        const Picture picture(id);
        CHECK(picture.Size() == size);
        CHECK(picture.Has(Black));
        CHECK(picture.BottomLeft() == RGB(255, 0, 255));
    }
    // The loop relies on the tree pictures having consecutive ids; a gap between the first and the
    // last would fail in the constructor of Picture.
    for (WORD id = TreeEnumeration; id <= TreeTrue; ++id) CHECK(Picture(id).Size() == std::pair{16, 16});
    // The face list cuts the picture into two halves.
    CHECK(Picture(FontMarks).Size().first % 2 == 0);
}

TEST_CASE("every cursor loads, and a mirrored cursor points with its mirrored tip") {
    using namespace cursor_id;
    for (const WORD id :
         {HorizontalBarSize, SplitSize, SplitCreate, RowSelect, RowSize, ColumnSelect, ColumnSize, ColumnDrag,
          HiddenColumnSize, RowSelectRightToLeft, HiddenColumnSizeRightToLeft, SplitCreateRightToLeft, Hand}) {
        CAPTURE(id);
        const auto [x, y] = HotspotOf(id);
        // The inner parentheses are needed, because doctest cannot take apart an expression with
        // && in it.
        CHECK((x < 32 && y < 32));
    }
    // Both tips lie in row 5 and only the column differs, so a mirrored cursor that kept the
    // hotspot of its model, at 13, would fail.
    CHECK(HotspotOf(RowSelect) == std::pair{13, 5});
    CHECK(HotspotOf(RowSelectRightToLeft) == std::pair{1, 5});
}

}  // namespace
}  // namespace vtl
