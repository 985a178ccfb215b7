/*
 * Hosts a control on a form, gives it data and works it by messages sent to its window.
 * `ControlFixture` has what lists and combos share: binding, filling and reading cells.
 * `GridPlaces` asks the grid window where its parts lie and answers in client coordinates, which
 * the input methods of `ListFixture` take as they are. Those methods end in `Settle`, so a test
 * sees the control after it has handled its posted messages and painted.
 */
#include "support/controls/list_fixture.h"

#include "grid/api/split_messages.h"
#include "resources/enumerations.h"
#include "resources/guids.h"

namespace vtl::test {
namespace {

std::string ColumnPath(size_t column) { return "Columns(" + std::to_string(column) + ")"; }

}  // namespace

void RegisterCompanions() {
    static bool registered = false;
    if (registered) return;
    for (const char* file : {"VTOGUB7.DLL", "tabulon.dll"}) RegisterLibrary(file);
    // Set last, so that a registration that throws is tried again by the next call.
    registered = true;
}

// `ControlHost` is the first base, so `server` and `form` exist before `HostedControl` uses them
// and are destroyed after it.
ControlFixture::ControlFixture(REFCLSID clsid, SiteOptions options)
    : HostedControl(form, server.Create(clsid), std::move(options)) {}

void ControlFixture::Bind(std::shared_ptr<MemoryTable> table, RowsetOptions options) {
    // The table is in the source before the control gets to see the source.
    source->SetMember(L"", std::move(table), options);
    Put("RowSource", static_cast<IUnknown*>(source.Get()));
    Settle();
}

void ControlFixture::Fill(const std::vector<std::string>& items) {
    RegisterCompanions();
    std::vector<const char*> fields{"Name", "Code"};
    // The first item decides for all: "Apple;10" has one semicolon and keeps the two columns,
    // while "Apple;10;Red" has two and adds a third at index 2.
    if (!items.empty() && std::ranges::count(items.front(), ';') > 1) {
        Object("Columns").Object("Add", {2}).Put("Visible", true);
        fields.push_back("Colour");
    }
    for (size_t column = 0; column < fields.size(); ++column) Put(ColumnPath(column) + ".DataField", fields[column]);
    Put("DataMode", vnlAddItem);
    for (const std::string& item : items) Call("AddItem", {item});
    Settle();
}

// The first pump delivers changes that may invalidate the window, UpdateWindow paints it at once,
// and the second pump delivers what painting posted. Before the window exists, only the pumping is
// done.
void ControlFixture::Settle() const {
    Pump();
    if (const HWND window = Window()) UpdateWindow(window);
    Pump();
}

std::string ControlFixture::CellText(int row, int column) const {
    // The row in view is turned into a bookmark first, because the column's `CellText` takes a
    // bookmark and not a row number.
    return Call(ColumnPath(column) + ".CellText", {Call("RowBookmark", {row})}).Text();
}

InterfacePtr<IDispatch> WarningIconPicture() {
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_ICON};
    description.icon.hicon = LoadIconA(nullptr, IDI_WARNING);
    InterfacePtr<IDispatch> picture;
    // FALSE leaves the icon out of the picture's ownership: LoadIconA returns a shared icon that
    // must not be destroyed.
    Require(OleCreatePictureIndirect(&description, IID_IDispatch, FALSE, picture.PutVoid()), "a picture of an icon");
    return picture;
}

InterfacePtr<IDispatch> BitmapPicture(int width, int height) {
    PICTDESC description{.cbSizeofstruct = sizeof description, .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = CreateBitmap(width, height, 1, 32, nullptr);
    InterfacePtr<IDispatch> picture;
    // TRUE hands the bitmap to the picture, which deletes it, so no other code may.
    Require(OleCreatePictureIndirect(&description, IID_IDispatch, TRUE, picture.PutVoid()), "a picture of a bitmap");
    return picture;
}

ListFixture::ListFixture(Unopened, SiteOptions options) : ControlFixture(clsid::VtlList, std::move(options)) {}

ListFixture::ListFixture(SiteOptions options) : ListFixture(NotOpened, std::move(options)) {
    Open();
    Settle();
}

ListFixture::ListFixture(std::initializer_list<const char*> items) : ListFixture() {
    Fill({items.begin(), items.end()});
}

RECT GridPlaces::CellRect(int row, int column) const {
    // The message counts columns from 1 but rows from 0, so the first cell in view is {1, 0}.
    return WindowTarget(grid).Send(msg::GetCellRect, VisibleCell{column + 1, row});
}

POINT GridPlaces::Cell(int row, int column) const {
    const RECT cell = CellRect(row, column);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// Measured upwards from the first row in view: if that row's top is at 20, the point's y is 14.
POINT GridPlaces::Heading(int column) const {
    constexpr int IntoHeading = 6;
    return {Cell(0, column).x, CellRect(0, column).top - IntoHeading};
}

POINT GridPlaces::HeadingEdge(int column) const { return {CellRect(0, column).right, Heading(column).y}; }

POINT GridPlaces::Footer(int column) const {
    constexpr int IntoFooter = 6;
    RECT below{};
    GetClientRect(grid, &below);
    // Collapses the rectangle to the bottom edge, which serves when no horizontal bar shows. In a
    // grid 200 high the point is at y = 194; with a bar whose top is at 183 it is at 177.
    below.top = below.bottom;
    if (const HWND bar = WindowTarget(grid).Send(msg::GetScrollBarInfo).horizontal) {
        GetWindowRect(bar, &below);
        // A RECT is mapped as its two corner points, from the screen to the grid.
        MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&below), 2);
    }
    return {Cell(0, column).x, below.top - IntoFooter};
}

HWND GridPlaces::VerticalBar() const { return WindowTarget(grid).Send(msg::GetScrollBarInfo).vertical; }

void ListFixture::Click(POINT point, Modifiers modifiers) const {
    // The qualifier is needed, since the member of the same name hides the free function.
    test::Click(Window(), point, modifiers);
    Settle();
}

void ListFixture::Drag(POINT from, Offset by) const {
    test::Drag(Window(), from, {from.x + by.dx, from.y + by.dy});
    Settle();
}

void ListFixture::Press(UINT virtualKey, Modifiers modifiers) const {
    PressKey(Window(), virtualKey, modifiers);
    Settle();
}

void ListFixture::ScrollVertically(int request, int position) const {
    SCROLLINFO bar{.cbSize = sizeof bar, .fMask = SIF_RANGE | SIF_PAGE};
    GetScrollInfo(VerticalBar(), SB_VERT, &bar);
    // A thumb stops one page short of the range's end: with a maximum of 99 and a page of 10 the
    // end is 90, so 95 is cut to 90. The inner `max` keeps a page of 0 from moving the end past
    // `nMax`.
    const int end = bar.nMax - std::max(static_cast<int>(bar.nPage) - 1, 0);
    SendMessageA(VerticalBar(), WM_VSCROLL, MAKEWPARAM(request, std::min(position, end)), 0);
    Settle();
}

void ListFixture::Type(std::string_view text) const {
    TypeText(Window(), text);
    Settle();
}

}  // namespace vtl::test
