#include <doctest.h>

#include <cstdlib>

#include "framework/win32/gdi.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/rect.h"
#include "framework/win32/screen_dc.h"
#include "grid/api/messages.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/container/atl_host.h"
#include "support/controls/combo_fixture.h"
#include "support/desktop/screenshot.h"

// The combo in containers that behave as ours does not: they show it before they size it, keep their own layout
// when it asks for another height, and leave the keys to the dialog manager.

namespace vtl::test {
namespace {

/// A container that shows the control without sizing it, and grants it another place or not.
SiteOptions Unsized(RECT position, bool grantsPlace = false, bool takesTab = false) {
    return {.position = position, .givesExtent = false, .grantsPlace = grantsPlace, .takesTab = takesTab};
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

SIZE ExtentOf(IUnknown* control) {
    SIZEL extent{};
    REQUIRE(Query<IOleObject>(control)->GetExtent(DVASPECT_CONTENT, &extent) == S_OK);
    return extent;
}

SIZE HimetricOf(SIZE pixels) { return ScreenDC().DeviceToHimetric(pixels); }

/// The middle of the drop-down button of a combo window, as the painter places it at the right end.
POINT ButtonOf(HWND combo) {
    const SIZE client = ClientSize(combo);
    return {client.cx - 3 - GetSystemMetrics(SM_CXVSCROLL) / 2, client.cy / 2};
}

/// The button's face is the system's, with the black arrow in its middle.
void CheckButtonDrawn(HWND combo) {
    // The picture is taken from the screen, where no other form may lie above this one.
    SetWindowPos(GetAncestor(combo, GA_ROOT), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump();
    RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Screenshot picture(combo);
    const POINT button = ButtonOf(combo);
    CHECK(picture.At(button) == RGB(0, 0, 0));
    CHECK(picture.At({button.x + 4, button.y - 4}) == GetSysColor(COLOR_BTNFACE));
}

void SaveScreenshot(HWND window, const char* name) {
    if (const char* folder = std::getenv("VTL_SCREENSHOTS")) {
        CHECK(Screenshot(window).Save(std::string(folder) + "/" + name));
    }
}

POINT OnScreenPoint(HWND window, POINT point) {
    ClientToScreen(window, &point);
    return point;
}

int TwipsPerPixelY() { return 1440 / GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSY); }

TEST_CASE("combo in a container: the place given without an extent is what it draws, drops down from and saves") {
    // Lower than the edit's font asks for.
    const RECT place{10, 10, 330, 26};
    for (const bool grants : {false, true}) {
        CAPTURE(grants);
        ComboFixture combo(Unsized(place, grants));
        const int wanted = static_cast<int>(combo.Get("EditHeight").Number()) / TwipsPerPixelY();
        // The font asks for more than the place has, which is what the container has to be asked about.
        REQUIRE(wanted > Height(place));
        CHECK(std::ranges::count(combo.site->calls, "OnPosRectChange") == 1);
        const int height = grants ? wanted : Height(place);
        CHECK(Height(combo.site->options.position) == height);
        CHECK(ClientSize(combo.Window()).cx == Width(place));
        CHECK(ClientSize(combo.Window()).cy == height);
        CheckButtonDrawn(combo.Window());
        combo.Put("Text", "Cherry");
        combo.Settle();
        if (!grants) SaveScreenshot(combo.Window(), "unsized_combo_closed.bmp");

        combo.Call("OpenCombo");
        combo.Settle();
        if (!grants) SaveScreenshot(combo.form.Window(), "unsized_combo_open.bmp");
        CHECK(Width(combo.ListOnScreen()) == Width(place));
        CHECK(combo.ListOnScreen().top >= combo.ControlOnScreen().bottom);
        combo.Call("CloseCombo");

        // What it reports and saves is the place that it was shown in.
        const SIZE extent = HimetricOf({Width(place), height});
        CHECK(ExtentOf(combo.Unknown()).cx == extent.cx);
        CHECK(ExtentOf(combo.Unknown()).cy == extent.cy);
        const auto bag = SaveToBag(combo.Unknown());
        CHECK(bag->entries.at("_ExtentX") == extent.cx);
        CHECK(bag->entries.at("_ExtentY") == extent.cy);

        // A new place, given through SetObjectRects alone, is taken whole; a place still too low is asked about
        // once more.
        combo.Move({10, 10, 410, 10 + height});
        combo.Settle();
        CHECK(std::ranges::count(combo.site->calls, "OnPosRectChange") == (grants ? 1 : 2));
        CHECK(ClientSize(combo.Window()).cx == 400);
        CHECK(ClientSize(combo.Window()).cy == height);
        CheckButtonDrawn(combo.Window());
        combo.Call("OpenCombo");
        combo.Settle();
        CHECK(Width(combo.ListOnScreen()) == 400);
        combo.Call("CloseCombo");
        CHECK(ExtentOf(combo.Unknown()).cx == HimetricOf({400, 0}).cx);
    }
}

/// A picture of the control played, as a container prints it, into a white bitmap the size of the control's window.
struct PlayedPicture {
    PlayedPicture(HMETAFILE metafile, SIZE size, bool fromPicture) : size(size) {
        PatBlt(dc.Get(), 0, 0, size.cx, size.cy, WHITENESS);
        const SavedDC saved(dc.Get());
        // A metafile picture sets its own window; the player gives the viewport.
        if (fromPicture) {
            SetMapMode(dc.Get(), MM_ANISOTROPIC);
            SetViewportExtEx(dc.Get(), size.cx, size.cy, nullptr);
        }
        PlayMetaFile(dc.Get(), metafile);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc.Get(), x, y); }
    void Save(const char* name) const {
        if (const char* folder = std::getenv("VTL_SCREENSHOTS")) {
            CHECK(Screenshot(dc.Get(), size).Save(std::string(folder) + "/" + name));
        }
    }

    SIZE size;
    OwnedDC dc{CreateCompatibleDC(nullptr)};
    GdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(WindowDC(nullptr).Get(), size.cx, size.cy)};
    SelectedObject selected{dc.Get(), bitmap.Get()};
};

/// The control's picture as a container prints it: drawn into a metafile, which is played at `size`.
PlayedPicture Printed(IUnknown* control, SIZE size) {
    const HDC recorder = CreateMetaFileA(nullptr);
    const RECTL bounds{0, 0, size.cx, size.cy};
    CHECK(Query<IViewObject>(control)->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, recorder, &bounds, nullptr,
                                            nullptr, 0) == S_OK);
    const OwnedMetafile metafile(CloseMetaFile(recorder));
    return PlayedPicture(metafile.Get(), size, false);
}

TEST_CASE("combo in a container: an extent that the container gives is kept, while the place is drawn") {
    ComboFixture combo;
    const SIZE given = ExtentOf(combo.Unknown());
    // A container that zooms gives a place of another size than the extent.
    combo.site->options.position = {10, 10, 250, 30};
    combo.site->Place();
    combo.Settle();
    CHECK(ClientSize(combo.Window()).cx == 240);
    CheckButtonDrawn(combo.Window());
    CHECK(ExtentOf(combo.Unknown()).cx == given.cx);
    CHECK(ExtentOf(combo.Unknown()).cy == given.cy);
    // Printed, it is the place that it shows, with its button at the right end.
    const SIZE window = ClientSize(combo.Window());
    const POINT button = ButtonOf(combo.Window());
    CHECK(Printed(combo.Unknown(), window).At(button.x, button.y) == RGB(0, 0, 0));

    // Whole rows are only a flag for the drop-down: the place stays, and so does the extent.
    combo.site->calls.clear();
    const bool partialRows = WindowTarget(combo.List()).Send(msg::GetViewOptions).partialRows;
    combo.Put("IntegralHeight", true);
    combo.Settle();
    CHECK(combo.Get("IntegralHeight") == true);
    CHECK(ClientSize(combo.Window()).cx == 240);
    CHECK(Width(combo.site->options.position) == 240);
    CHECK(ExtentOf(combo.Unknown()).cx == given.cx);
    CHECK(combo.site->calls.empty());
    CHECK(WindowTarget(combo.List()).Send(msg::GetViewOptions).partialRows == partialRows);
}

/// The control reports and saves the extent of `place`, and pictures itself in its shape, within `tolerance` of its
/// width to height.
void CheckExtentFollows(const HostedControl& control, RECT place, double tolerance) {
    const SIZE size{Width(place), Height(place)};
    const SIZE extent = HimetricOf(size);
    CHECK(ExtentOf(control.Unknown()).cx == extent.cx);
    CHECK(ExtentOf(control.Unknown()).cy == extent.cy);
    const auto bag = SaveToBag(control.Unknown());
    CHECK(bag->entries.at("_ExtentX") == extent.cx);
    CHECK(bag->entries.at("_ExtentY") == extent.cy);
    const double width = control.Get("CaptureImage.Width").Number();
    const double height = control.Get("CaptureImage.Height").Number();
    CHECK(width / height == doctest::Approx(double(size.cx) / size.cy).epsilon(tolerance));
}

TEST_CASE("combo in a container: loaded where nobody sizes them, a list and a combo follow their last place") {
    ListFixture listSource{{"Apple;10", "Cherry;30"}};
    listSource.Put("Columns(0).Width", 1500);
    const int columnWidth = Width(listSource.CellRect(0, 0));
    ComboFixture comboSource;
    Bytes savedList = SaveToBytes(listSource.Unknown());
    Bytes savedCombo = SaveToBytes(comboSource.Unknown());

    // Each is loaded, shown, resized by the user, saved, and loaded into another container of the same kind.
    const RECT first{10, 10, 330, 210};
    const RECT resized{10, 10, 450, 150};
    for (int generation = 0; generation < 2; ++generation) {
        CAPTURE(generation);
        ListFixture list(NotOpened, Unsized(generation == 0 ? first : resized));
        list.Open(savedList);
        list.Settle();
        CHECK(Width(list.CellRect(0, 0)) == columnWidth);
        CheckExtentFollows(list, generation == 0 ? first : resized, 0.02);
        list.Move(resized);
        list.Settle();
        CHECK(ClientSize(list.Window()).cx <= Width(resized));
        CheckExtentFollows(list, resized, 0.02);
        CHECK(Width(list.CellRect(0, 0)) == columnWidth);
        savedList = SaveToBytes(list.Unknown());

        const RECT comboFirst{10, 10, 330, 40};
        const RECT comboResized{10, 10, 250, 40};
        ComboFixture combo(NotOpened, Unsized(generation == 0 ? comboFirst : comboResized));
        combo.Open(savedCombo);
        combo.Settle();
        CheckExtentFollows(combo, generation == 0 ? comboFirst : comboResized, 0.02);
        combo.Move(comboResized);
        combo.Settle();
        CHECK(ClientSize(combo.Window()).cx == Width(comboResized));
        CheckExtentFollows(combo, comboResized, 0.02);
        savedCombo = SaveToBytes(combo.Unknown());
    }
}

TEST_CASE("combo in a container: a list shown without an extent reports and saves its place") {
    const RECT place{10, 10, 330, 210};
    ListFixture list(Unsized(place));
    CHECK(ClientSize(list.Window()).cx <= Width(place));
    // So does its picture: the default extent would give another shape.
    CheckExtentFollows(list, place, 0.01);

    // Whole rows, which the list fits itself to, do not make an extent given: it goes on following the place.
    list.Put("IntegralHeight", true);
    list.Move({10, 10, 410, 310});
    CHECK(ExtentOf(list.Unknown()).cx == HimetricOf({400, 0}).cx);
}

/// The sunken edge of a 3-D list goes around the whole of `picture`, and nothing else frames it.
void CheckSunkenEdgeAround(const PlayedPicture& picture) {
    const auto [width, height] = picture.size;
    const COLORREF outerLight = GetSysColor(COLOR_3DHILIGHT), innerLight = GetSysColor(COLOR_3DLIGHT);
    CHECK(picture.At(width - 1, height - 1) == outerLight);
    CHECK(picture.At(width - 1, height / 2) == outerLight);
    CHECK(picture.At(width / 2, height - 1) == outerLight);
    CHECK(picture.At(width - 2, height / 2) == innerLight);
    CHECK(picture.At(0, height / 2) == GetSysColor(COLOR_3DSHADOW));
    CHECK(picture.At(1, height / 2) == GetSysColor(COLOR_3DDKSHADOW));
}

TEST_CASE(
    "combo in a container: a 3-D list whose extent is not its place is pictured, printed and copied at the place") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    const SIZE given = ExtentOf(list.Unknown());
    // As a zooming host, or Wine's ATL host, does: a place of another size than the extent.
    list.site->options.position = {10, 10, 610, 460};
    list.site->Place();
    list.Settle();
    REQUIRE(list.Get("Appearance") == vnl3D);
    REQUIRE(list.Get("BorderStyle") == vnlFixedSingle);
    REQUIRE(ExtentOf(list.Unknown()).cx == given.cx);
    RECT window{};
    GetWindowRect(list.Window(), &window);
    const SIZE place{Width(window), Height(window)};
    REQUIRE(place.cx == 600);

    SUBCASE("CaptureImage") {
        const ScriptObject picture = list.Object("CaptureImage");
        const auto handle = reinterpret_cast<HMETAFILE>(static_cast<INT_PTR>(picture.Get("Handle").Number()));
        const PlayedPicture played(handle, place, true);
        CheckSunkenEdgeAround(played);
        played.Save("list_capture_image.bmp");
    }
    SUBCASE("GetData") {
        FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        STGMEDIUM medium{};
        REQUIRE(list.As<IDataObject>()->GetData(&format, &medium) == S_OK);
        const auto copied = *reinterpret_cast<const METAFILEPICT*>(GlobalView(medium.hMetaFilePict).Bytes().data());
        CheckSunkenEdgeAround(PlayedPicture(copied.hMF, place, true));
        ReleaseStgMedium(&medium);
    }
    SUBCASE("printed") { CheckSunkenEdgeAround(Printed(list.Unknown(), place)); }
}

TEST_CASE("combo in a container: a simple combo whose extent is not its place prints its list's edge whole") {
    ComboFixture combo;
    combo.Put("ComboStyle", vncSimpleCombo);
    combo.site->options.position = {10, 10, 250, 200};
    combo.site->Place();
    combo.Settle();
    RECT window{}, list{};
    GetWindowRect(combo.Window(), &window);
    GetWindowRect(combo.List(), &list);
    REQUIRE(list.bottom == window.bottom);
    const PlayedPicture printed = Printed(combo.Unknown(), {Width(window), Height(window)});
    printed.Save("simple_combo_printed.bmp");
    // The list's own edge closes the picture at the bottom and on the right.
    const COLORREF outerLight = GetSysColor(COLOR_3DHILIGHT);
    CHECK(printed.At(Width(window) / 2, Height(window) - 1) == outerLight);
    CHECK(printed.At(Width(window) - 1, Height(window) - 10) == outerLight);
    CHECK(printed.At(Width(window) / 2, Height(window) - 2) == GetSysColor(COLOR_3DLIGHT));
}

TEST_CASE("combo in a container: whole rows fit the list's extent, and leave the window at its place") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    const SIZE given = ExtentOf(list.Unknown());
    const RECT place{10, 10, 610, 463};
    list.site->options.position = place;
    list.site->Place();
    list.Settle();
    list.site->calls.clear();

    list.Put("IntegralHeight", true);
    list.Settle();
    CHECK(ClientSize(list.Window()).cx <= Width(place));
    RECT window{};
    GetWindowRect(list.Window(), &window);
    CHECK(Width(window) == Width(place));
    CHECK(Height(window) == Height(place));
    CHECK(EqualRect(&list.site->options.position, &place));
    // The extent, which the container reads, is fitted to whole rows, and no more than it was.
    const SIZE fitted = ExtentOf(list.Unknown());
    CHECK(fitted.cx == given.cx);
    CHECK(fitted.cy <= given.cy);
    CHECK(WindowTarget(list.Window()).Send(msg::GetViewOptions).partialRows == false);
}

TEST_CASE("combo in a container: a form that turns from design to run time without new controls runs the combo") {
    ComboFixture combo{{.designMode = true}};
    REQUIRE((GetWindowLongA(combo.List(), GWL_STYLE) & WS_CHILD) != 0);
    combo.SetAmbient(DISPID_AMBIENT_USERMODE, Variant(true));
    combo.Settle();
    CHECK((GetWindowLongA(combo.List(), GWL_STYLE) & WS_POPUP) != 0);
    CHECK(IsWindowVisible(combo.Edit()));
    combo.Call("OpenCombo");
    combo.Settle();
    CHECK(ShownDropDown() == combo.List());
    combo.Call("CloseCombo");

    combo.SetAmbient(DISPID_AMBIENT_USERMODE, Variant(false));
    combo.Settle();
    CHECK((GetWindowLongA(combo.List(), GWL_STYLE) & WS_CHILD) != 0);
    CHECK_FALSE(IsWindowVisible(combo.Edit()));
}

TEST_CASE("combo in a container: hidden by its container, the combo gives the focus back to the form") {
    ComboFixture combo;
    combo.Focus();
    combo.Settle();
    REQUIRE(GetFocus() == combo.Edit());
    CHECK(combo.DoVerb(OLEIVERB_HIDE) == S_OK);
    combo.Settle();
    CHECK_FALSE(IsWindowVisible(combo.Window()));
    CHECK(GetFocus() == combo.form.Window());
}

TEST_CASE("combo in a container: the platform's ATL host, in a window of 320 by 24") {
    RegisterCompanions();
    const ServerLibrary server{"vtll7.dll"};
    auto factory = server.ClassFactory(clsid::VtlCombo);
    {
        const Form form;
        const OwnedWindow place(CreateWindowExA(0, "static", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                                                320, 24, form.Window(), nullptr, nullptr, nullptr));
        const AtlHostedControl hosted(place.Get(), clsid::VtlCombo, *factory);
        Pump();
        HWND window = nullptr;
        const auto inPlace = Query<IOleInPlaceObject>(hosted.Control());
        REQUIRE(inPlace->GetWindow(&window) == S_OK);
        CHECK(ClientSize(window).cx == 320);
        // The host does not answer the request for another height, so the combo keeps to what it was given.
        CHECK(ClientSize(window).cy <= 24);
        CheckButtonDrawn(window);
        SaveScreenshot(place.Get(), "atl_combo_closed.bmp");
        // The host gives an extent of its own, far smaller than its window, which the combo keeps to report while it
        // draws its place.

        const ScriptObject combo(hosted.Control());
        combo.Put("DataMode", vnlAddItem);
        for (const char* fruit : {"Apple", "Banana", "Cherry"}) combo.Call("AddItem", {fruit});
        combo.Call("OpenCombo");
        Pump();
        const HWND list = ShownDropDown();
        REQUIRE(list);
        RECT dropped{};
        GetWindowRect(list, &dropped);
        CHECK(Width(dropped) >= 320);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(form.Window(), "atl_combo_open.bmp");
        combo.Call("CloseCombo");
        Pump();

        // A font that asks for more than the place has: the host does not answer the request for more.
        combo.Put("Text", "Cherry");
        combo.Put("Font.Size", 16);
        Pump();
        CHECK(ClientSize(window).cy <= 24);
        CheckButtonDrawn(window);
        SaveScreenshot(place.Get(), "atl_combo_large_font.bmp");

        // The host's own request for a new place.
        MoveWindow(place.Get(), 10, 10, 400, 24, TRUE);
        const RECT wider{0, 0, 400, 24};
        REQUIRE(inPlace->SetObjectRects(&wider, &wider) == S_OK);
        Pump();
        CHECK(ClientSize(window).cx == 400);
        CHECK(ClientSize(window).cy <= 24);
        CheckButtonDrawn(window);
        combo.Call("OpenCombo");
        Pump();
        GetWindowRect(ShownDropDown(), &dropped);
        CHECK(Width(dropped) >= 400);
        combo.Call("CloseCombo");
    }
    factory.Clear();
    Pump();
}

/// A key as the keyboard delivers it, through the container's loop.
void Strike(const Form& form, ContainerLoop loop, WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD code, bool up) {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki = {.wVk = code, .dwFlags = up ? KEYEVENTF_KEYUP : 0u};
        inputs.push_back(input);
    };
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int round = 0; round < 3; ++round) {
        Sleep(20);
        const_cast<Form&>(form).Pump(loop);
    }
}

size_t CountOf(const EventRecorder& events, std::string_view name) { return events.Named(name).size(); }

TEST_CASE("combo in a container: Enter chooses the row when the loop translates every key") {
    ComboFixture combo;
    combo.Put("Text", "Banana");
    combo.Focus();
    combo.Settle();
    REQUIRE(combo.form.ActiveObject());
    combo.Call("OpenCombo");
    combo.Settle();
    combo.events.Clear();
    const ContainerLoop loop{.translatesAccelerators = true};
    Strike(combo.form, loop, VK_DOWN);
    Strike(combo.form, loop, VK_RETURN);
    combo.Settle();
    CHECK(combo.Get("IsOpen") == false);
    CHECK(combo.Get("Text") == "Cherry");
    const auto presses = combo.events.Named("KeyPress");
    REQUIRE(presses.size() == 1);
    CHECK(presses.front().arguments[0] == 13);
    CHECK(CountOf(combo.events, "KeyDown") == 2);
    CHECK(CountOf(combo.events, "KeyUp") == 2);
}

TEST_CASE("combo in a container: Tab leaves the combo in the container's order, and each key fires once") {
    const struct {
        const char* container;
        ContainerLoop loop;
        bool takesTab;
    } cases[] = {
        {"the dialog manager after TranslateAccelerator",
         {.translatesAccelerators = true, .usesDialogManager = true},
         false},
        {"the dialog manager alone", {.translatesAccelerators = false, .usesDialogManager = true}, false},
        {"the site's TranslateAccelerator", {.translatesAccelerators = true, .usesDialogManager = false}, true},
    };
    for (const auto& c : cases) {
        CAPTURE(c.container);
        ComboFixture combo(Unsized({10, 10, 330, 34}, false, c.takesTab));
        // The container marks the control's window as a stop of its tab order, as a dialog's template does.
        SetWindowLongA(combo.Window(), GWL_STYLE, GetWindowLongA(combo.Window(), GWL_STYLE) | WS_TABSTOP);
        const OwnedWindow next(CreateWindowA("button", "Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 60, 80, 24,
                                             combo.form.Window(), nullptr, nullptr, nullptr));
        SetFocus(next.Get());
        combo.Settle();
        combo.site->calls.clear();

        // A click straight into the edit tells the container, which makes the combo UI-active.
        PointerClick(OnScreenPoint(combo.Edit(), {5, 5}));
        REQUIRE(GetFocus() == combo.Edit());
        CHECK(std::ranges::count(combo.site->calls, "OnFocus") == 1);
        CHECK(std::ranges::count(combo.site->calls, "OnUIActivate") == 1);
        CHECK(Query<IUnknown>(combo.form.ActiveObject()) == combo.As<IUnknown>());

        combo.events.Clear();
        Strike(combo.form, c.loop, 'C');
        CHECK(CountOf(combo.events, "KeyDown") == 1);
        CHECK(CountOf(combo.events, "KeyPress") == 1);
        Strike(combo.form, c.loop, VK_DOWN);
        CHECK(CountOf(combo.events, "KeyDown") == 2);

        // A Tab that the combo does not use goes straight on to the container: no key event, no focus moved
        // round inside the combo.
        Strike(combo.form, c.loop, VK_TAB);
        CHECK(GetFocus() == next.Get());
        CHECK(CountOf(combo.events, "KeyDown") == 2);
        CHECK(std::ranges::count(combo.site->calls, "OnFocusLost") == 1);

        Strike(combo.form, c.loop, VK_TAB, true);
        CHECK(GetFocus() == combo.Edit());
        CHECK(std::ranges::count(combo.site->calls, "OnFocus") == 2);
        combo.Settle();
    }
}

TEST_CASE("combo in a container: the dialog manager leaves the list the keys that it uses") {
    ListFixture list(Unsized({10, 10, 330, 210}));
    list.Put("DataMode", vnlAddItem);
    for (const char* fruit : {"Apple", "Banana", "Cherry"}) list.Call("AddItem", {fruit});
    SetWindowLongA(list.Window(), GWL_STYLE, GetWindowLongA(list.Window(), GWL_STYLE) | WS_TABSTOP);
    const OwnedWindow next(CreateWindowA("button", "Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 260, 80, 24,
                                         list.form.Window(), nullptr, nullptr, nullptr));
    list.Focus();
    list.Settle();
    const ContainerLoop loop{.translatesAccelerators = false, .usesDialogManager = true};
    const auto row = list.Get("Row").Int();
    list.events.Clear();
    Strike(list.form, loop, VK_DOWN);
    CHECK(list.Get("Row").Int() == row + 1);
    Strike(list.form, loop, VK_RETURN);
    CHECK(CountOf(list.events, "KeyDown") == 2);
    CHECK(GetFocus() == list.Window());
    Strike(list.form, loop, VK_TAB);
    CHECK(GetFocus() == next.Get());
}

TEST_CASE("combo in a container: Enter in the list fires KeyPress once, whatever the container's loop") {
    const struct {
        const char* container;
        ContainerLoop loop;
    } cases[] = {
        {"a plain loop", {.translatesAccelerators = false}},
        {"TranslateAccelerator first", {.translatesAccelerators = true}},
        {"the dialog manager", {.translatesAccelerators = false, .usesDialogManager = true}},
        {"both", {.translatesAccelerators = true, .usesDialogManager = true}},
    };
    for (const auto& c : cases) {
        CAPTURE(c.container);
        ListFixture list;
        list.Put("DataMode", vnlAddItem);
        for (const char* fruit : {"Apple", "Banana", "Cherry"}) list.Call("AddItem", {fruit});
        list.Focus();
        list.Settle();
        list.events.Clear();
        Strike(list.form, c.loop, VK_RETURN);
        CHECK(list.events.Sequence({"KeyDown", "KeyPress", "KeyUp"}) == "KeyDown KeyPress KeyUp");
        // Without a character, as when a container takes it, the key still offers it once.
        list.events.Clear();
        SendMessageA(list.Window(), WM_KEYDOWN, VK_RETURN, 1);
        CHECK(list.events.Named("KeyPress").size() == 1);
        // A carriage return typed without Enter is a character of its own.
        list.events.Clear();
        Strike(list.form, c.loop, 'M');
        SendMessageA(list.Window(), WM_CHAR, VK_RETURN, 1);
        CHECK(list.events.Named("KeyPress").size() == 2);
    }
}

}  // namespace
}  // namespace vtl::test
