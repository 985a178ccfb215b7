/*
 * Drives the test panel through a scripted container and checks each step by return code, window
 * state and the log of calls that the site received. Most cases start from a fixture that holds a
 * form, a host and the panel; the open variant has already activated it. TakeSiteCalls empties the
 * log as it reads, so each comparison covers just the calls since the one before, and moving a
 * check changes what the next one sees. Failures are injected through the site's options and the
 * panel's public fields. Cases that end with CanUnloadNow also show that nothing keeps the module
 * loaded.
 */
#include "framework/control/panel.h"
#include "framework/win32/com_text.h"
#include "framework/win32/rect.h"
#include "framework/win32/task_memory.h"
#include "support/container/atl_host.h"
#include "support/desktop/input.h"

namespace vtl::test {
namespace {

// Compares in the parent's client coordinates, the system in which a site states its position.
// MapWindowPoints treats the RECT as two points, hence the cast and the count of 2. The window
// rectangle includes any border, so a bordered window must still match the whole position.
bool LiesAt(HWND window, const RECT& expected) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return EqualRect(&bounds, &expected);
}

TEST_CASE_FIXTURE(PanelFixture, "control: all interfaces belong to one object") {
    for (const IID& iid : {IID_IDispatch,
                           IID_IOleObject,
                           IID_IOleControl,
                           IID_IOleWindow,
                           IID_IOleInPlaceObject,
                           IID_IOleInPlaceActiveObject,
                           IID_IPersist,
                           IID_IViewObject,
                           IID_IViewObject2,
                           IID_IDataObject,
                           IID_IPersistStorage,
                           IID_IPersistStream,
                           IID_IPersistStreamInit,
                           IID_IPersistPropertyBag,
                           IID_IPerPropertyBrowsing,
                           IID_IOleCache,
                           IID_ISpecifyPropertyPages,
                           IID_IConnectionPointContainer,
                           IID_IProvideClassInfo,
                           IID_IProvideClassInfo2}) {
        CAPTURE(GuidToString(iid).Text());
        // COM identity demands that a query for IUnknown gives the same pointer from whichever
        // interface it starts. An interface served by an inner object with its own IUnknown would
        // fail here, and the captured name tells which one it was.
        CHECK(Query<IUnknown>(host.Unknown(), iid).As<IUnknown>().Get() == host.Unknown());
    }
    CHECK(Query<IObjectSafety>(host.Unknown(), IID_IObjectSafety));
    // A class id is not an interface id, so this shows that an unknown id is refused rather than
    // answered with some default pointer.
    CHECK_FALSE(Query<IUnknown>(host.Unknown(), panel::Clsid));
    CHECK_FALSE(host.As<IRunnableObject>());
    // The flag feeds Panel::SupportsPropertyBag and takes effect on a live object: the loop above
    // obtained IPersistPropertyBag from this same panel, and now the query comes back empty.
    panel.supportsBag = false;
    CHECK_FALSE(host.As<IPersistPropertyBag>());
}

TEST_CASE_FIXTURE(PanelFixture, "control: a safety option set for one interface leaves the other alone") {
    const auto safety = Query<IObjectSafety>(host.Unknown(), IID_IObjectSafety);
    const auto optionsOf = [&](REFIID iid) {
        // Both outputs start at 9, a value that no check expects, so the zeros compared below
        // prove that the call wrote them even when it returns E_FAIL.
        DWORD supported = 9, enabled = 9;
        const HRESULT result = safety->GetInterfaceSafetyOptions(iid, &supported, &enabled);
        return std::tuple(result, supported, enabled);
    };
    CHECK(optionsOf(IID_IUnknown) == std::tuple(E_FAIL, 0UL, 0UL));
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER) == S_OK);
    // The caller option was set through IID_IDispatch. The persistence side must still report its
    // own supported option and nothing enabled, which would break if both groups shared one set of
    // flags.
    CHECK(optionsOf(IID_IPersistStreamInit) == std::tuple(S_OK, DWORD{INTERFACESAFE_FOR_UNTRUSTED_DATA}, 0UL));
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, INTERFACESAFE_FOR_UNTRUSTED_DATA,
                                              INTERFACESAFE_FOR_UNTRUSTED_DATA) == S_OK);
    CHECK(optionsOf(IID_IDispatch) ==
          std::tuple(S_OK, DWORD{INTERFACESAFE_FOR_UNTRUSTED_CALLER}, DWORD{INTERFACESAFE_FOR_UNTRUSTED_CALLER}));
    CHECK(safety->SetInterfaceSafetyOptions(IID_IUnknown, 1, 1) == E_FAIL);
}

TEST_CASE_FIXTURE(PanelFixture, "control: from siting through activation to closing") {
    // Without a site there is nothing to activate in, so the verb fails before any window exists.
    CHECK(host.DoVerb(OLEIVERB_SHOW) == E_FAIL);
    host.Site();
    const HWND window = host.Window();
    CHECK(GetParent(window) == form.Window());
    CHECK_FALSE(IsWindowVisible(window));
    // This verb serves as a probe for the in-place state: it fails while the control is merely
    // sited and returns S_OK once it has been activated below.
    CHECK(host.DoVerb(OLEIVERB_DISCARDUNDOSTATE) == OLE_E_NOT_INPLACEACTIVE);

    CHECK(host.DoVerb(OLEIVERB_INPLACEACTIVATE) == S_OK);
    CHECK(TakeSiteCalls() == "OnInPlaceActivate ShowObject");
    CHECK(host.DoVerb(OLEIVERB_DISCARDUNDOSTATE) == S_OK);
    // Focus takes the control from in-place active to UI active, which is why the form now knows
    // it as its active object. Hiding has to undo both, and gives the focus back to the form.
    host.Focus();
    CHECK(GetFocus() == window);
    CHECK(form.ActiveObject() == host.As<IOleInPlaceActiveObject>().Get());

    CHECK(host.DoVerb(OLEIVERB_HIDE) == S_OK);
    CHECK_FALSE(IsWindowVisible(window));
    CHECK_FALSE(form.ActiveObject());
    CHECK(GetFocus() == form.Window());
    // The position changes while the window is hidden, so the next activation has to ask the site
    // again instead of showing the window where it last was.
    host.site->options.position = {20, 30, 120, 90};
    CHECK(host.DoVerb(OLEIVERB_INPLACEACTIVATE) == S_OK);
    // The first two calls stem from the focus and the hiding above. OnInPlaceActivate is missing
    // because hiding ended the UI activation but left the control active in place.
    CHECK(TakeSiteCalls() == "OnUIActivate OnUIDeactivate ShowObject");
    CHECK(IsWindowVisible(window));
    CHECK(LiesAt(window, {20, 30, 120, 90}));

    host.As<IOleObject>()->Close(OLECLOSE_SAVEIFDIRTY);
    CHECK(TakeSiteCalls() == "OnInPlaceDeactivate SaveObject");
    CHECK_FALSE(IsWindow(window));
    // Closing destroys the window, not the object. The host still holds its reference, so the
    // module may not unload until host.Close() lets go of it.
    CHECK(CanUnloadNow() == S_FALSE);
    host.Close();
    CHECK(CanUnloadNow() == S_OK);
}

TEST_CASE_FIXTURE(PanelFixture, "control: containers that fall short") {
    SUBCASE("no in-place site parks the window") {
        // The test case runs afresh for each subcase, so the options and failures set in one do
        // not carry over to the next.
        host.site->options.hostsInPlace = false;
        host.Site();
        // GA_PARENT is needed here: for a top-level window GetParent gives the owner or null,
        // whereas GetAncestor gives the desktop window.
        CHECK(GetAncestor(host.Window(), GA_PARENT) == GetDesktopWindow());
        CHECK(host.DoVerb(OLEIVERB_SHOW) == E_FAIL);
    }
    SUBCASE("a refused activation changes nothing") {
        // S_FALSE is a success code, so a control that tested the answer with FAILED would go
        // ahead. The empty log below shows that it stopped before notifying the site.
        host.site->failures["CanInPlaceActivate"] = S_FALSE;
        host.Site();
        CHECK(host.DoVerb(OLEIVERB_SHOW) == E_FAIL);
        CHECK(TakeSiteCalls() == "");
    }
    SUBCASE("a site without a window yet gets one at activation") {
        host.site->failures["GetWindow"] = E_FAIL;
        host.Site();
        CHECK_FALSE(host.Window());
        // The window could not be made at siting because the site had no parent to offer. Once the
        // failure is lifted, activation asks again and makes it.
        host.site->failures.clear();
        host.Show();
        CHECK(IsWindowVisible(host.Window()));
    }
    SUBCASE("without a parent the pseudo handle never leaves the control") {
        host.site->failures["GetWindow"] = E_FAIL;
        host.site->Detach();
        host.Open();
        // With a null parent Panel::CreateControlWindow stores WindowlessHandle, a marker and not
        // a real window. The control sees the marker, but the container must get null, and
        // SendToWindow must answer NoWindow instead of passing the marker to the system.
        CHECK(panel.Window() == WindowlessHandle);
        CHECK_FALSE(host.Window());
        CHECK(panel.SendToWindow(WM_NULL, 0, 0) == ControlBase::NoWindow);
    }
    SUBCASE("no window context keeps the position") {
        host.Site();
        // The failure is set after siting, so the window already has its place. Activation then
        // has no new rectangles to apply and must leave the old ones alone.
        host.site->failures["GetWindowContext"] = E_FAIL;
        host.Focus();
        CHECK(LiesAt(host.Window(), host.site->options.position));
        CHECK(host.As<IOleInPlaceActiveObject>()->ResizeBorder(nullptr, nullptr, TRUE) == S_OK);
    }
    SUBCASE("a window that cannot be made is reported") {
        // Both routes to a window are tried on the same control, in place and parked.
        // SetClientSite hands on the creation error unchanged, while the verb reports E_FAIL and
        // must not leave the control marked as active.
        for (const bool hostsInPlace : {true, false}) {
            host.site->options.hostsInPlace = hostsInPlace;
            panel.creationResult = E_ACCESSDENIED;
            CHECK(host.As<IOleObject>()->SetClientSite(host.site.Get()) == E_ACCESSDENIED);
            CHECK(host.DoVerb(OLEIVERB_SHOW) == E_FAIL);
            CHECK_FALSE(panel.IsInPlaceActive());
        }
    }
    SUBCASE("a window destroyed from outside is forgotten") {
        host.Open();
        // The control did not ask for this, so it has to notice the destruction itself; a handle
        // kept beyond this point could later name some other window.
        DestroyWindow(host.Window());
        CHECK_FALSE(panel.Window());
    }
    SUBCASE("releasing without closing frees all") {
        host.Open();
        const HWND window = host.Window();
        host.Abandon();
        CHECK_FALSE(IsWindow(window));
        CHECK(CanUnloadNow() == S_OK);
    }
}

TEST_CASE("control: what it leaves to its default handler fails cleanly without one") {
    // An uninitialised control has no default handler, as if the platform had refused to make one.
    const auto panel = MakeCom<Panel>();
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD cookie = 0;
    CHECK(Query<IOleCache>(panel.Get())->Cache(&format, 0, &cookie) == E_FAIL);
    CHECK(Query<IViewObject>(panel.Get())->SetAdvise(DVASPECT_CONTENT, 0, nullptr) == E_FAIL);
    CHECK(Query<IOleObject>(panel.Get())->SetHostNames(L"Form", L"Panel") == E_FAIL);
    const auto storage = Query<IPersistStorage>(panel.Get());
    CHECK(storage->InitNew(MakeStorage().Get()) == E_FAIL);
    // The back colour is stored by the control itself, so it works even without the default
    // handler.
    CHECK(panel->StoreProperty(DISPID_BACKCOLOR, Variant(1)) == S_OK);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: clipping, border and a new window") {
    const RECT position{10, 10, 110, 60};
    const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    const RECT leftHalf{0, 0, 60, 500};
    // The visible part is the overlap of position and clip, moved to the window's own origin.
    // Horizontally 10 to 110 meets 0 to 60 in 10 to 60, which becomes 0 to 50; vertically 10 to 60
    // lies wholly inside 0 to 500 and also becomes 0 to 50.
    host.As<IOleInPlaceObject>()->SetObjectRects(&position, &leftHalf);
    REQUIRE(GetWindowRgn(host.Window(), region.Get()) == SIMPLEREGION);
    RECT box{};
    GetRgnBox(region.Get(), &box);
    CHECK(std::array{box.left, box.top, box.right, box.bottom} == std::array{0L, 0L, 50L, 50L});
    host.As<IOleInPlaceObject>()->SetObjectRects(&position, &position);
    // GetWindowRgn returns ERROR for a window that has no region. A clip that covers the whole
    // position must remove the earlier region, not set one of full size.
    CHECK(GetWindowRgn(host.Window(), region.Get()) == ERROR);
    CHECK(LiesAt(host.Window(), position));

    // The order makes the border come, go and come again, so both directions of the change are
    // seen on a live window.
    for (const WORD style : {2, 0, 1}) {
        panel.SetBorderStyle(style);
        CHECK(((GetWindowLongA(host.Window(), GWL_STYLE) & WS_BORDER) != 0) == (style != 0));
    }

    const HWND former = host.Window();
    panel.RecreateWindow();
    CHECK_FALSE(IsWindow(former));
    CHECK(IsWindowVisible(host.Window()));
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: a place or an extent that no window can take is refused") {
    const RECT position{10, 10, 110, 60};
    REQUIRE(host.As<IOleInPlaceObject>()->SetObjectRects(&position, &position) == S_OK);
    const SIZE extent = panel.GetExtent();
    // In turn: right before left, bottom before top, a width whose 32-bit difference wraps to -1,
    // and a width that is merely too large. The wrapping one shows that the check must not trust a
    // plain subtraction.
    const RECT refused[] = {{110, 10, 10, 60}, {10, 60, 110, 10}, {INT_MIN, 0, INT_MAX, 10}, {0, 0, 100000, 10}};
    for (const RECT& place : refused) {
        CAPTURE(place.left);
        CAPTURE(place.right);
        CHECK(host.As<IOleInPlaceObject>()->SetObjectRects(&place, &place) == E_INVALIDARG);
        CHECK(LiesAt(host.Window(), position));
        CHECK(panel.GetExtent().cx == extent.cx);
    }
    // A clip of that kind is none at all.
    const GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    const RECT leftHalf{0, 0, 60, 500};
    // A real clip is set first, so that the ERROR below proves that the inverted clip removed a
    // region and not that there never was one.
    REQUIRE(host.As<IOleInPlaceObject>()->SetObjectRects(&position, &leftHalf) == S_OK);
    const RECT inverted{500, 0, 0, 500};
    CHECK(host.As<IOleInPlaceObject>()->SetObjectRects(&position, &inverted) == S_OK);
    CHECK(GetWindowRgn(host.Window(), region.Get()) == ERROR);

    // The values are in HIMETRIC, 2540 to the inch. INT_MAX overflows 32 bits as soon as it is
    // multiplied by a resolution, and 2000000 is 20 metres, about 75591 pixels at 96 dots per
    // inch.
    SIZEL sizes[] = {{-1, 100}, {100, -1}, {INT_MAX, 100}, {100, 2000000}};
    for (SIZEL& size : sizes) {
        CAPTURE(size.cx);
        CAPTURE(size.cy);
        CHECK(host.As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &size) == E_INVALIDARG);
        CHECK(panel.GetExtent().cx == extent.cx);
        CHECK(panel.GetExtent().cy == extent.cy);
        CHECK(LiesAt(host.Window(), position));
    }
    // Zero is the lower bound and still allowed; the negative sizes above are what is refused.
    SIZEL nothing{0, 0};
    CHECK(host.As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &nothing) == S_OK);
}

TEST_CASE_FIXTURE(OpenPanelFixture, "control: verbs") {
    InterfacePtr<IEnumOLEVERB> verbs, clone;
    REQUIRE(host.As<IOleObject>()->EnumVerbs(verbs.Put()) == S_OK);
    verbs->Skip(1);
    // The clone takes over the position after the skipped verb. It yields one more and then ends,
    // so the control has two verbs in all.
    verbs->Clone(clone.Put());
    OLEVERB found[5]{};
    ULONG fetched = 0;
    CHECK(clone->Next(5, found, &fetched) == S_FALSE);
    REQUIRE(fetched == 1);
    CHECK(std::wstring(TaskMemory(found[0].lpszVerbName).Get()) == L"&Properties...");
    // The enumerator stands at 1, and 1 + ULONG_MAX wraps to 0 in 32 bits. Without a bound the
    // skip would land on the first verb again and Next would succeed.
    verbs->Skip(ULONG_MAX);
    CHECK(verbs->Next(1, found, &fetched) == S_FALSE);

    // A failure midway hands out nothing, and the enumerator stays where it was.
    panel.failingVerb = 1;
    verbs->Reset();
    OLEVERB partial[2]{};
    CHECK(verbs->Next(2, partial, &fetched) == E_OUTOFMEMORY);
    CHECK(fetched == 0);
    CHECK(partial[0].lpszVerbName == nullptr);
    panel.failingVerb = -1;
    // Getting both verbs without another Reset shows that the failed call did not move the
    // position.
    CHECK(verbs->Next(2, partial, &fetched) == S_OK);
    CHECK(fetched == 2);
    for (const OLEVERB& verb : partial) CoTaskMemFree(verb.lpszVerbName);

    TakeSiteCalls();
    CHECK(host.DoVerb(found[0].lVerb) == S_OK);
    CHECK(host.DoVerb(OLEIVERB_PROPERTIES) == S_OK);
    CHECK(TakeSiteCalls() == "ShowPropertyFrame ShowPropertyFrame");
    CHECK(host.DoVerb(2) == S_OK);
    CHECK(host.DoVerb(-20) == E_FAIL);
}

TEST_CASE("control: runs in the platform's ATL host") {
    {
        const Form form;
        const AtlHostedControl hosted(form, panel::Clsid, PanelClass().GetClassFactory());
        Pump();
        // The queried pointer is released at the end of this statement. The reference stays valid
        // because the hosting object keeps the control alive until the block ends.
        auto& panel = static_cast<Panel&>(*Query<IUnknown>(hosted.Control()));
        CHECK(IsWindowVisible(panel.Window()));
        CHECK(panel.GetRunMode() == RunMode::Unknown);
        CHECK(panel.PixelsToContainerValue(40, Coordinate::Width) == 40);
    }
    // The inner block has destroyed the host and the form by now, so a reference that the ATL host
    // failed to return would show up here.
    CHECK(CanUnloadNow() == S_OK);
}

}  // namespace
}  // namespace vtl::test
