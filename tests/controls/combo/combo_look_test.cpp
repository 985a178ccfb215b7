/*
 * Checks what the combo draws by reading pixels back from the screen, along with the places of its
 * edit and text. Repainted brings the form to the front and paints it at once, so a picture shows
 * the state just set and no other form. The pictures can also be saved for a person to look at,
 * which no check depends on.
 */
#include <doctest.h>

#include "framework/win32/rect.h"
#include "objects/columns/editor_interfaces.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/screenshot.h"

namespace vtl::test {
namespace {

// Without the environment variable nothing is written. With it, a picture that cannot be saved
// fails the test.
void SavePicture(const Screenshot& picture, const std::string& name) {
    if (const char* folder = std::getenv("VTL_SCREENSHOTS"))
        CHECK(picture.Save(std::string(folder) + "/" + name + ".bmp"));
}

Screenshot Repainted(HWND window) {
    // The picture is taken from the screen, where no other form may lie above this one.
    SetWindowPos(GetAncestor(window, GA_ROOT), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return Screenshot(window);
}

/// The edit's place in the control's window.
RECT EditPlace(const ComboFixture& combo) {
    RECT edit{};
    GetWindowRect(combo.Edit(), &edit);
    // A null source window means screen coordinates, and the count of 2 converts the rectangle's
    // two corners as a pair of points.
    MapWindowPoints(nullptr, combo.Window(), reinterpret_cast<POINT*>(&edit), 2);
    return edit;
}

TEST_CASE("combo look: the list style shows the focus around its edit, open or closed") {
    ComboFixture combo;
    combo.Move({20, 20, 220, 120});
    combo.Put("ComboStyle", 2);
    combo.Put("Text", "Cherry");
    combo.Focus();
    combo.Settle();
    REQUIRE(GetFocus() == combo.Edit());
    const RECT edit = EditPlace(combo);
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    for (const bool open : {false, true}) {
        CAPTURE(open);
        if (open) combo.Call("OpenCombo");
        combo.Settle();
        const Screenshot picture = Repainted(combo.Window());
        SavePicture(picture, open ? "combo_list_style_open" : "combo_list_style_closed");
        // The dotted line runs in the pixel between the edit and the frame.
        int dots = 0;
        // Counts the pixels in the row just above the edit that differ from the window colour.
        // Dots fill about half of such a line, so for an edit 180 pixels wide some 90 are expected
        // and more than 60 are asked for.
        for (int x = edit.left; x < edit.right; ++x) dots += picture.At({x, edit.top - 1}) != back ? 1 : 0;
        CHECK(dots > Width(edit) / 3);
    }
    combo.Call("CloseCombo");
}

TEST_CASE("combo look: as a cell's editor the text sits in the middle of the cell") {
    ComboFixture combo;
    const auto link = combo.As<ComboEditLinkInterface>();
    HWND window = combo.form.Window();
    REQUIRE(link->Create(3, &window) == S_OK);
    combo.Put("Text", "Cherry");
    POINT corner{30, 40};
    ClientToScreen(combo.form.Window(), &corner);
    constexpr int CellHeight = 20;
    // The bottom handed over is one less than the cell's height: a cell of 20 from y = 40 is
    // passed as 40 to 59.
    REQUIRE(link->Move(corner.x, corner.y, corner.x + 150, corner.y + CellHeight - 1) == S_OK);
    REQUIRE(link->Show() == S_OK);
    combo.Settle();
    SavePicture(Repainted(combo.Window()), "combo_cell_editor");

    // The edit reaches one pixel past the cell, over its dividers.
    const RECT edit = EditPlace(combo);
    CHECK(edit.left == 0);
    CHECK(edit.top == 0);
    CHECK(Height(edit) == CellHeight + 1);
    RECT format{};
    SendMessageA(combo.Edit(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    CHECK(format.top > 0);
    // With equal margins the format rectangle's top and bottom add up to the cell's height, as 3 +
    // 17 = 20. The sum may be off by 4, which is a text 2 pixels from the middle.
    CHECK(std::abs(format.top + format.bottom - CellHeight) <= 4);
    CHECK(format.left > 2);
}

TEST_CASE("combo look: without a border the dead area takes the container's colour, as it changes") {
    ComboFixture combo;
    combo.Put("BorderStyle", 0);
    combo.Settle();
    // The second colour shows that the control follows a later change and does not just keep the
    // first one it was given.
    for (const COLORREF colour : {RGB(200, 40, 40), RGB(40, 160, 40)}) {
        CAPTURE(colour);
        combo.SetAmbient(DISPID_AMBIENT_BACKCOLOR, Variant(static_cast<LONG>(colour)));
        combo.Settle();
        CHECK(Repainted(combo.Window()).At({1, 1}) == colour);
    }
}

TEST_CASE("combo look: a designer sees the control's new name once the container renames it") {
    ComboFixture combo{NotOpened, {.designMode = true}};
    // The first name has to be in place before Open, so that the picture taken before the renaming
    // already shows it.
    combo.site->ambients[DISPID_AMBIENT_DISPLAYNAME] = Variant("Combo1");
    combo.Open();
    combo.Settle();
    const Screenshot before = Repainted(combo.Window());
    combo.SetAmbient(DISPID_AMBIENT_DISPLAYNAME, Variant("cboFruitBasket"));
    combo.Settle();
    // Nothing but the name changes between the two pictures, so any difference in their pixels
    // comes from it.
    CHECK_FALSE(Repainted(combo.Window()) == before);
}

}  // namespace
}  // namespace vtl::test
