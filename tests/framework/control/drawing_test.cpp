/*
 * Checks what the control paints, whom it tells of changes and how it converts units. Painting is
 * judged by single pixels on a memory bitmap, and notices by counters in a sink that the tests
 * connect themselves. Whether the panel has a real window decides much of this: with one, changes
 * show on screen, and without one the container has to be told. The unit cases switch the site's
 * services and ambient properties to reach the different conversion paths.
 */
#include "framework/control/panel.h"
#include "framework/win32/global_memory.h"

namespace vtl::test {
namespace {

constexpr COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Red = RGB(255, 0, 0);

/// A white square of 100 pixels.
struct Paper {
    // The body runs after the members are built, so the bitmap is already selected when it is
    // painted white.
    Paper() { PatBlt(dc.Get(), 0, 0, 100, 100, WHITENESS); }
    COLORREF At(int x, int y) const { return GetPixel(dc.Get(), x, y); }

    // The order of the members matters. Destruction runs backwards: the bitmap is deselected, then
    // deleted, and the context goes last.
    OwnedDC dc{CreateCompatibleDC(nullptr)};
    // The bitmap is made compatible with the screen. One made for the fresh memory context would
    // be monochrome, as that starts with a monochrome bitmap, and red could not be told from the
    // other colours.
    GdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(WindowDC(nullptr).Get(), 100, 100)};
    SelectedObject selected{dc.Get(), bitmap.Get()};
};

struct AdviseSink : ComObject<IAdviseSink> {
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++dataChanges; }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++viewChanges; }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override {}

    int dataChanges = 0;
    int viewChanges = 0;
};

struct RedPanelFixture : OpenPanelFixture {
    // The site gives the panel 40 by 20 pixels, the same size as the bounds used for drawing, so
    // the pixel checks need no scaling.
    RedPanelFixture() : OpenPanelFixture({.position = {0, 0, 40, 20}}) { host.Put("BackColor", LONG{Red}); }

    HRESULT Draw(HDC dc, RECTL bounds) const {
        return host.As<IViewObject>()->Draw(DVASPECT_CONTENT, -1, {}, {}, {}, dc, &bounds, {}, {}, 0);
    }

    Paper paper;
};

TEST_CASE_FIXTURE(RedPanelFixture, "control: draws its frame and its contents on another device") {
    // Moving the origin leaves a margin around the drawing. GetPixel takes logical coordinates, so
    // At(-1, 5) reads device pixel (9, 15), just outside the frame. Each subcase draws by another
    // route and must pass the same pixel checks at the end.
    SetViewportOrgEx(paper.dc.Get(), 10, 10, nullptr);
    SUBCASE("directly") { CHECK(Draw(paper.dc.Get(), {0, 0, 40, 20}) == S_OK); }
    SUBCASE("through the container's metafile") {
        const HDC recorder = CreateMetaFileA(nullptr);
        CHECK(Draw(recorder, {0, 0, 40, 20}) == S_OK);
        // CloseMetaFile turns the recording context into a metafile, and the temporary owner
        // deletes it at the end of the statement, after it has been played.
        PlayMetaFile(paper.dc.Get(), OwnedMetafile(CloseMetaFile(recorder)).Get());
    }
    SUBCASE("as a metafile picture") {
        FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        // The format is right but the medium is not: a metafile picture cannot travel as a plain
        // memory block, so the request is refused until tymed is changed.
        CHECK(host.As<IDataObject>()->GetData(&format, &medium) == DV_E_FORMATETC);
        format.tymed = TYMED_MFPICT;
        REQUIRE(host.As<IDataObject>()->GetData(&format, &medium) == S_OK);
        // This copies the small structure out of the global memory, but hMF inside it still
        // belongs to the medium. ReleaseStgMedium must therefore come after the playing.
        const auto picture = *reinterpret_cast<METAFILEPICT*>(GlobalView(medium.hMetaFilePict).Bytes().data());
        CHECK(picture.xExt == panel.GetExtent().cx);
        // The saved state comes back at the end of the subcase. Otherwise the pixel checks below
        // would read through the picture's mapping mode.
        const SavedDC saved(paper.dc.Get());
        SetMapMode(paper.dc.Get(), picture.mm);
        // The viewport extent has an effect only in a scalable mapping mode, so the mode has to be
        // set first. It fits the picture into 40 by 20 pixels.
        SetViewportExtEx(paper.dc.Get(), 40, 20, nullptr);
        PlayMetaFile(paper.dc.Get(), picture.hMF);
        ReleaseStgMedium(&medium);
    }
    CHECK(std::array{paper.At(-1, 5), paper.At(0, 5), paper.At(1, 5)} == std::array{White, Black, Red});
    // A width of 40 covers the columns 0 to 39 and a height of 20 the rows 0 to 19, so (39, 19) is
    // the last frame pixel and (40, 20) is untouched paper.
    CHECK(std::array{paper.At(38, 18), paper.At(39, 19), paper.At(40, 20)} == std::array{Red, Black, White});
}

TEST_CASE_FIXTURE(RedPanelFixture, "control: drawing without a window activates the control to get one") {
    host.As<IOleObject>()->Close(OLECLOSE_NOSAVE);
    // Another control takes the focus, so that an activation that grabs it would be noticed.
    const OwnedWindow other(CreateWindowExA(0, "edit", nullptr, WS_CHILD | WS_VISIBLE, 200, 200, 50, 20, form.Window(),
                                            nullptr, nullptr, nullptr));
    SetFocus(other.Get());
    CHECK(Draw(paper.dc.Get(), {0, 0, 40, 20}) == S_OK);
    CHECK(paper.At(5, 5) == Red);
    CHECK_FALSE(panel.IsUIActive());
    // The focus stays with the user, where it was.
    CHECK(GetFocus() == other.Get());

    // Closing removes the window again, and without a site there is nowhere to activate, so this
    // time the drawing has to fail.
    host.As<IOleObject>()->Close(OLECLOSE_NOSAVE);
    host.As<IOleObject>()->SetClientSite(nullptr);
    CHECK(Draw(paper.dc.Get(), {0, 0, 40, 20}) == E_FAIL);
}

TEST_CASE_FIXTURE(PanelFixture, "control: tells its advise sinks of changes") {
    const auto sink = MakeCom<AdviseSink>();
    const auto data = host.As<IDataObject>();
    // Nothing is connected yet: removing a connection reports that there is none, and listing them
    // fails and leaves the output pointer empty.
    CHECK(data->DUnadvise(1) == OLE_E_NOCONNECTION);
    CHECK(host.As<IOleObject>()->Unadvise(1) == OLE_E_NOCONNECTION);
    InterfacePtr<IEnumSTATDATA> connections;
    CHECK(data->EnumDAdvise(connections.Put()) == E_FAIL);
    CHECK(host.As<IOleObject>()->EnumAdvise(connections.Put()) == E_FAIL);
    CHECK_FALSE(connections);
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD cookie = 0;
    REQUIRE(data->DAdvise(&format, ADVF_NODATA, sink.Get(), &cookie) == S_OK);
    REQUIRE(host.As<IViewObject>()->SetAdvise(DVASPECT_CONTENT, 0, sink.Get()) == S_OK);

    host.Put("BackColor", 1);
    CHECK(sink->viewChanges == 1);
    host.Open();
    CHECK(sink->dataChanges == 1);
    // Opening may itself have caused view notices. The count starts again so that the next check
    // sees just the change of ForeColor, which the open window shows by itself.
    sink->viewChanges = 0;
    host.Put("ForeColor", 2);
    CHECK(sink->viewChanges == 0);
    CHECK(host.Get("BackColor") == 1);
    CHECK(host.Get("ForeColor") == 2);
}

TEST_CASE_FIXTURE(PanelFixture, "control: without a window of its own it tells its view sink of every change") {
    // A detached site gives no parent, so the panel becomes active with the marker handle. It has
    // no window that could repaint, which is why the sink must hear of changes even while the
    // control is active.
    host.site->Detach();
    host.Open();
    REQUIRE(panel.IsInPlaceActive());
    REQUIRE(panel.Window() == WindowlessHandle);
    const auto sink = MakeCom<AdviseSink>();
    REQUIRE(host.As<IViewObject>()->SetAdvise(DVASPECT_CONTENT, 0, sink.Get()) == S_OK);
    host.Put("BackColor", 1);
    CHECK(sink->viewChanges == 1);
}

TEST_CASE_FIXTURE(PanelFixture, "control: extent and units") {
    const int inch = GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSX);
    CHECK(std::pair(panel.Extent().cx, panel.Extent().cy) == std::pair(81L, 33L));
    host.Site();
    const auto object = host.As<IOleObject>();
    // 2540 HIMETRIC are one inch, so the extent in pixels must equal the screen's resolution
    // whatever that is.
    SIZEL size{2540, 2540};
    CHECK(object->SetExtent(DVASPECT_CONTENT | DVASPECT_THUMBNAIL, &size) == S_OK);
    CHECK(std::pair(panel.Extent().cx, panel.Extent().cy) == std::pair(LONG{inch}, LONG{inch}));
    // Setting accepts a combination of aspects, but reading must name a single one.
    CHECK(object->GetExtent(DVASPECT_CONTENT | DVASPECT_THUMBNAIL, &size) == E_FAIL);
    size = {};
    CHECK(object->GetExtent(DVASPECT_CONTENT, &size) == S_OK);
    CHECK(std::pair(size.cx, size.cy) == std::pair(2540L, 2540L));
    CHECK(panel.TwipsPerPixel().cx == 1440 / inch);

    for (const auto coordinate : {Coordinate::X, Coordinate::Y, Coordinate::Width, Coordinate::Height}) {
        host.site->options.usesTwips = true;
        CHECK(panel.PixelsToContainerValue(inch, coordinate) == 1440);
        CHECK(panel.ContainerToPixelsValue(1440, coordinate) == inch);
        host.site->options.usesTwips = false;
        CHECK(panel.HimetricToContainerValue(2540, coordinate) == inch);
        // Fractions are cut off, not rounded: 7.9 becomes 7.
        CHECK(panel.ContainerToPixelsValue(7.9f, coordinate) == 7);
        // This value is far beyond the range of an int. The result must be held to something
        // positive, since an unchecked conversion commonly yields the most negative number.
        CHECK(panel.ContainerToPixelsValue(1e30f, coordinate) > 0);
    }
    POINTL himetric{};
    POINTF container{};
    // The flags name a size but no direction of conversion, so there is nothing to compute.
    CHECK(panel.TransformCoords(himetric, container, XFORMCOORDS_SIZE) == E_NOTIMPL);
}

TEST_CASE("control: units where the container counts by the device's true size, and where it fails") {
    // Neither a Basic host nor a page: the conversions go through MM_HIMETRIC, whose y grows upwards.
    PanelFixture fixture({.hasFormatService = false});
    fixture.host.Site();
    Panel& panel = fixture.panel;
    // Positions count downwards, as sizes and the container's own units do, and come back as they went.
    const std::pair<Coordinate, Coordinate> axes[] = {{Coordinate::X, Coordinate::Width},
                                                      {Coordinate::Y, Coordinate::Height}};
    for (const auto& [position, size] : axes) {
        CAPTURE(static_cast<int>(position));
        const float length = panel.PixelsToContainerValue(100, size);
        CHECK(length > 0);
        // Without a turn of the sign the vertical position would come out negative, as y grows
        // upwards in that mapping mode. Here a position of 100 and a length of 100 give the same
        // number.
        CHECK(panel.PixelsToContainerValue(100, position) == length);
        CHECK(panel.ContainerToPixelsValue(length, position) == 100);
    }
    POINTF container{};
    REQUIRE(panel.PixelsToContainer({100, 100}, CoordinateKind::Position, container) == S_OK);
    CHECK(container.y == panel.PixelsToContainerValue(100, Coordinate::Height));

    // A container that fails to convert leaves the values in pixels, never 0.
    fixture.host.site->failures["TransformCoords"] = E_FAIL;
    for (const auto coordinate : {Coordinate::X, Coordinate::Y, Coordinate::Width, Coordinate::Height}) {
        CAPTURE(static_cast<int>(coordinate));
        CHECK(panel.ContainerToPixelsValue(300, coordinate) == 300);
        CHECK(panel.PixelsToContainerValue(20, coordinate) == 20);
    }
    // The starting 7 shows that the conversion of a pair reports the failure and leaves its output
    // alone, unlike the conversions of single values above, which fall back to pixels.
    POINT pixels{7, 7};
    CHECK(panel.ContainerToPixels({300, 300}, CoordinateKind::Size, pixels) == E_FAIL);
    CHECK(pixels.x == 7);
}

TEST_CASE("control: a container without UserMode runs its controls, and DISPID_UNKNOWN refreshes the run mode") {
    PanelFixture fixture({.hasAmbients = false});
    fixture.host.Site();
    CHECK(fixture.panel.GetRunMode() == RunMode::Unknown);
    // An unknown mode counts as run time, though it stays distinguishable from RunMode::Run.
    CHECK(fixture.panel.IsRunTime());

    PanelFixture designed({.designMode = true});
    designed.host.Site();
    REQUIRE(designed.panel.IsDesignTime());
    CHECK_FALSE(designed.panel.IsRunTime());
    // Writing to the site's map notifies nobody. The mode is refreshed by the call below, in which
    // DISPID_UNKNOWN stands for a change of several properties at once.
    designed.host.site->ambients[DISPID_AMBIENT_USERMODE] = Variant(true);
    REQUIRE(designed.host.As<IOleControl>()->OnAmbientPropertyChange(DISPID_UNKNOWN) == S_OK);
    CHECK(designed.panel.GetRunMode() == RunMode::Run);
}

}  // namespace
}  // namespace vtl::test
