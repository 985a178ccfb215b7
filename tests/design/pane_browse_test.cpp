/*
 * Drives the browse buttons of the property pages through the system's file dialog and checks what
 * reaches the page and the control. ChooseFile answers the dialogs while the click that opened
 * them is still running, and parts the first one from those that follow, so that a test can tell a
 * quiet success from a refusal with a message. WriteBitmap supplies a file that is a picture, and
 * short text files stand for those that are not. Each test deletes its files at the end.
 */
#include <doctest.h>

#include <dlgs.h>

#include <fstream>

#include "design/design_menu.h"
#include "grid/api/messages.h"
#include "resources/guids.h"
#include "resources/values_dialog.h"
#include "support/controls/list_fixture.h"
#include "support/harness/dialogs.h"
#include "tree_page_view.h"

namespace vtl::test {
namespace {

/// Answers the file dialog with a name, as the user types it and presses Open; any other dialog gets OK.
ExpectedDialogs::Shown ChooseFile(const std::string& path, std::vector<ExpectedDialogs::Shown>& others,
                                  const std::function<void()>& open) {
    ExpectedDialogs::Shown chooser;
    ExpectedDialogs dialogs([&](HWND dialog) {
        // The file dialog has its name field in the combo box cmb13, or in the plain edit control
        // edt1 where there is no such combo box.
        const HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
        if (!name) {
            // A dialog with neither field is closed at once; until then the modal call inside
            // open() cannot return.
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            return;
        }
        SetWindowTextA(name, path.c_str());
        // An empty path presses Cancel. The command is posted, so this callback has returned
        // before the dialog acts on it.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(path.empty() ? IDCANCEL : IDOK, BN_CLICKED), 0);
    });
    open();
    // Without this, front() below would read from an empty vector when the click opened nothing.
    REQUIRE_FALSE(dialogs.shown.empty());
    chooser = dialogs.shown.front();
    // The assignment replaces what an earlier call left there. A file dialog followed by one
    // message box gives a size of 1.
    others.assign(dialogs.shown.begin() + 1, dialogs.shown.end());
    return chooser;
}

/// A bitmap file of 2 x 2 red pixels.
std::string WriteBitmap(const std::string& name) {
    const std::string path = BesideProgram(name);
    BITMAPINFOHEADER info{.biSize = sizeof info, .biWidth = 2, .biHeight = 2, .biPlanes = 1, .biBitCount = 24};
    // Two pixels of three bytes make 6 bytes, and the rows of a bitmap file are padded to a
    // multiple of four, hence 8 bytes each.
    const std::uint8_t rows[2][8] = {{0, 0, 255, 0, 0, 255, 0, 0}, {0, 0, 255, 0, 0, 255, 0, 0}};
    BITMAPFILEHEADER file{.bfType = 0x4D42,
                          .bfSize = sizeof(BITMAPFILEHEADER) + sizeof info + sizeof rows,
                          .bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof info};
    // The stream is closed when the function returns, so the file is complete before a caller
    // names it in a dialog.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(rows), sizeof rows);
    return path;
}

TEST_CASE("pane browse: the picture pane loads the bitmap that the file dialog names") {
    ListFixture list;
    const std::string bitmap = WriteBitmap("pane_browse.bmp");
    // The value before any change, to compare with after Apply.
    const Value none = list.Get("Styles(\"Heading\").ForegroundPicture");
    TreePageView factory(list.server, clsid::StyleFactoryPage, list.Unknown());
    factory.Select(factory.Find({factory.ElementLabel("Heading"), "ForegroundPicture"}));
    std::vector<ExpectedDialogs::Shown> others;

    // Cancelled, nothing changes.
    ChooseFile("", others, [&] { factory.frame.Click(IDC_PANE_PICTURE_BROWSE); });
    CHECK(factory.frame.page->IsPageDirty() == S_FALSE);

    ChooseFile(bitmap, others, [&] { factory.frame.Click(IDC_PANE_PICTURE_BROWSE); });
    CHECK(others.empty());
    CHECK(factory.frame.page->IsPageDirty() == S_OK);
    REQUIRE(factory.frame.page->Apply() == S_OK);
    CHECK_FALSE(list.Get("Styles(\"Heading\").ForegroundPicture") == none);
    DeleteFileA(bitmap.c_str());
}

TEST_CASE("pane browse: a file that holds no picture is refused with the error box, and the picture stays") {
    ListFixture list;
    const std::string text = BesideProgram("pane_browse_words.bmp");
    // The unnamed stream ends with the statement, which writes and closes the file before the
    // dialog opens.
    std::ofstream(text) << "no picture";
    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"MouseIcon"}));
    std::vector<ExpectedDialogs::Shown> others;
    ChooseFile(text, others, [&] { general.frame.Click(IDC_PANE_PICTURE_BROWSE); });
    CHECK(others.size() == 1);
    CHECK(general.frame.page->IsPageDirty() == S_FALSE);
    DeleteFileA(text.c_str());
}

TEST_CASE("pane browse: the layout pane takes a layout file from the file dialog, and refuses another file") {
    ListFixture list;
    const std::string layouts = SaveFirstLayout(list, "pane_browse.grx");
    // The page is to start with an empty file field, so that the check after the refused bitmap
    // shows that nothing was taken over.
    list.Put("LayoutFileName", "");
    const std::string bitmap = WriteBitmap("pane_browse_layout.bmp");

    TreePageView general(list.server, clsid::ListGeneralPage, list.Unknown());
    general.Select(general.Find({"LayoutName"}));
    std::vector<ExpectedDialogs::Shown> others;
    ChooseFile(bitmap, others, [&] { general.frame.Click(IDC_PANE_LAYOUT_BROWSE); });
    REQUIRE(others.size() == 1);
    CHECK(general.frame.Text(IDC_PANE_LAYOUT_FILE).empty());
    CHECK(general.frame.page->IsPageDirty() == S_FALSE);

    ChooseFile(layouts, others, [&] { general.frame.Click(IDC_PANE_LAYOUT_BROWSE); });
    CHECK(others.empty());
    CHECK(general.frame.Text(IDC_PANE_LAYOUT_FILE) == layouts);
    REQUIRE(general.frame.page->Apply() == S_OK);
    CHECK(list.Get("LayoutFileName") == layouts);
    // The names follow the file.
    CHECK(SendMessageA(general.frame.Item(IDC_PANE_LAYOUT_NAME), CB_GETCOUNT, 0, 0) == 1);
    DeleteFileA(layouts.c_str());
    DeleteFileA(bitmap.c_str());
}

TEST_CASE("pane browse: the Values page puts a chosen bitmap into the current cell, and refuses another file") {
    ListFixture list({"Apple;10"});
    const std::string bitmap = WriteBitmap("pane_browse_value.bmp");
    const std::string text = BesideProgram("pane_browse_text.bmp");
    std::ofstream(text) << "no bitmap";
    PageFrame frame;
    REQUIRE(frame.Open(list.server.Create(clsid::ListValuesPage).As<IPropertyPage>().Get(), {list.Unknown()}) == S_OK);
    frame.Click(IDC_VALUES_TRANSLATE);
    const WindowTarget values(frame.Item(IDC_VALUES_LIST));
    std::vector<ExpectedDialogs::Shown> others;

    ChooseFile(text, others, [&] { frame.Click(IDC_VALUES_PICTURE); });
    // REQUIRE, since the next line reads the first element.
    REQUIRE(others.size() == 1);
    CHECK(others[0].text.find("Bitmap is too large") != std::string::npos);

    // In the Value column the picture is the value; in the other, what is shown for it.
    values.Send(msg::SetCurrentColumn, 1);
    ChooseFile(bitmap, others, [&] { frame.Click(IDC_VALUES_PICTURE); });
    CHECK(others.empty());
    REQUIRE(frame.page->Apply() == S_OK);
    CHECK(list.Get("Columns(0).ValueItems.Count") == 1);
    // A picture is an object, so the stored value is a dispatch pointer and not text.
    CHECK(list.Get("Columns(0).ValueItems(0).Value").vt == VT_DISPATCH);
    DeleteFileA(bitmap.c_str());
    DeleteFileA(text.c_str());
}

}  // namespace
}  // namespace vtl::test
