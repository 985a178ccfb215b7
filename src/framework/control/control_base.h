#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/automation/dispatch_part.h"
#include "framework/automation/sink_list.h"
#include "framework/control/container_site.h"
#include "framework/control/source_cursor.h"
#include "framework/control/stock_events.h"
#include "framework/win32/gdi.h"

namespace vtl {

class FontHolder;
struct ControlInterfaces;

/// Stands for the window of a control that was created without a parent and works without one.
inline const HWND WindowlessHandle = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));

/// The ids under which a control saves its size, in HIMETRIC.
inline constexpr DISPID ExtentXId = 2003;
inline constexpr DISPID ExtentYId = 2004;

/// Containers convert positions and sizes apart.
enum class CoordinateKind { Position, Size };
enum class Coordinate { X, Y, Width, Height };

/// In pixels, the most that a width, a height or a length can be, either way: what a column can be.
inline constexpr int LargestLengthInPixels = 0xFFFF;

struct VerbEntry {
    LONG number = 0;
    RcString name;
    bool enabled = true;
};

/// An ActiveX control: all that a container needs to site, activate, draw, save and browse one.
///
/// A control derives from this, supplies `CreateControlWindow`, and passes its window's messages to `CallWindowProc`.
/// Its creator calls `Init` once. The OLE interfaces are thin objects of their own that call the operations here;
/// they and `CallWindowProc` are the exception boundaries, and keep the control alive for the length of a call.
class ControlBase : public DispatchObject {
public:
    /// Binds the control to its type information and aggregates the OLE default handler.
    [[nodiscard]] HRESULT Init();
    /// A reference to hold across anything that may fire an event.
    [[nodiscard]] InterfacePtr<ControlBase> KeepAlive() { return InterfacePtr(this); }

    // The container

    HRESULT SetClientSite(IOleClientSite* site);
    void Close(DWORD saveOption);
    const ContainerSite& Site() const { return site_; }
    RunMode GetRunMode() const { return site_.GetRunMode(); }
    bool IsDesignTime() const { return GetRunMode() == RunMode::Design; }
    /// Neither designed nor stopped at a breakpoint. A container that does not say which runs its controls.
    bool IsRunTime() const { return GetRunMode() == RunMode::Run || GetRunMode() == RunMode::Unknown; }

    RcString GetDisplayName() override;
    /// Outside a Basic host, "name.ext" gives way to "namevc.ext" when that file exists.
    bool AlternateFileName(RcString& path) override;
    virtual HRESULT OnAmbientPropertyChange(DISPID ambient);
    /// S_OK when the container can format values, S_FALSE when it cannot.
    virtual HRESULT GetFormatService();
    /// Answers what `GetFormatService` does unless that is S_OK.
    virtual HRESULT FormatValue(const VARIANT& value, const RcString& format, RcString& text);

    // Activation

    HRESULT DoVerb(LONG verb, MSG* message, HWND parent);
    /// S_FALSE past the last verb.
    virtual HRESULT GetVerb(int index, VerbEntry& verb);
    /// Shows the control in its container, and for any verb but OLEIVERB_INPLACEACTIVATE gives it the focus.
    bool InPlaceActivate(LONG verb);
    /// The window survives this.
    void InPlaceDeactivate();
    void UIDeactivate();
    void HideInPlace();
    /// E_INVALIDARG, and nothing changes, for a position whose size no window can take; a clip of that kind counts as
    /// none.
    HRESULT SetObjectRects(const RECT& position, const RECT* clip);

    bool IsInPlaceActive() const { return inPlace_.active; }
    bool IsUIActive() const { return inPlace_.uiActive; }
    bool IsInPlaceShown() const { return inPlace_.shown; }
    /// Null while the control is not in-place active; the other two also while it is hidden.
    InterfacePtr<IOleInPlaceSite> InPlaceSite() const { return inPlace_.site; }
    InterfacePtr<IOleInPlaceFrame> InPlaceFrame() const { return inPlace_.frame; }
    InterfacePtr<IOleInPlaceUIWindow> DocumentWindow() const { return inPlace_.document; }

    // The window

    /// Null when there is none; may be `WindowlessHandle`.
    HWND Window() const { return window_; }
    /// The handle to give to the system, which would take `WindowlessHandle` for a broadcast: null in that case.
    HWND RealWindow() const { return window_ == WindowlessHandle ? nullptr : window_; }
    /// In the parent's client coordinates.
    const RECT& Position() const { return position_; }

    /// The size in pixels. Until a container gives one, it is that of the place that the control was shown in.
    SIZE Extent() const { return extent_; }
    /// The size of the place that the container gave, in pixels; the extent while it has given none. This is what the
    /// control draws, hit-tests and drops down from.
    SIZE PlaceSize() const;
    /// These two are in HIMETRIC, by the screen's logical inch. The container's `SetExtent` fixes the extent; until it
    /// calls one, the extent follows the place, whatever a load has set.
    SIZE GetExtent() const;
    /// E_INVALIDARG, and nothing changes, for a size that no window can take.
    HRESULT SetExtent(SIZE himetric);
    /// A size in HIMETRIC from outside (a container, a saved form) that a window can take (`IsWindowSize`).
    static bool IsWindowExtent(SIZE himetric);
    /// Fits the extent again, so that `AdjustExtent` sees it, without taking it as given. A window shown in place
    /// keeps the place that the container gave it: only the extent, which the container reads, is fitted.
    void RefitExtent();

    /// 0 for none.
    WORD BorderStyle() const { return borderStyle_; }
    /// The border goes on `window`, or on the control's when that is null.
    virtual void SetBorderStyle(WORD style, HWND window = nullptr);
    virtual SIZE GetBorderSize();
    bool IsEnabled() const { return enabled_; }
    /// Leaves the window as it is.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    virtual void RecreateWindow();
    /// Hands a message straight to `DefWindowProc`. Without a window, this and the next answer `NoWindow`.
    virtual LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT SendToWindow(UINT message, WPARAM wParam, LPARAM lParam);
    static constexpr LRESULT NoWindow = -1;
    /// The focus window when it is the control's or lies inside it; else null.
    virtual HWND HasFocusInside();
    /// The window is the control's, or one of its children.
    bool IsInside(HWND window) const;
    /// The window that gets the navigation keys while the focus is outside the control, or null.
    virtual HWND GetKeyTarget();

    /// The way in for the messages of the control's windows. Within a control, the system's function of this name
    /// and that named like `DefWindowProc` need their "::".
    LRESULT CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    // Events

    SinkList& Events() { return events_; }
    const SinkList& Events() const { return events_; }
    /// As `SinkList::FireEvent`. A caller that goes on afterwards needs `KeepAlive`.
    HRESULT FireEvent(DISPID dispid, std::initializer_list<EventArgument> arguments = {});
    HRESULT FireEventV(DISPID dispid, std::span<const EventArgument> arguments);
    /// Whether a handler of one of the control's events is running.
    bool IsFiring() const { return firing_; }

    // Drawing

    /// Tells the container to redraw the control, unless it shows in a window of its own.
    void FireViewChange();
    virtual HRESULT Draw(HDC dc, const RECT& bounds);
    virtual HRESULT DrawToMetafileDC(HDC dc, const RECT& bounds);
    /// Paints the control at the size of its place, and stretches that over `bounds`.
    virtual HRESULT DrawToBitmap(HDC dc, const RECT& bounds);
    /// A picture of `PlaceSize()` pixels; null on failure.
    [[nodiscard]] OwnedMetafile DrawToMetafile();

    // Units. Container units are pixels unless the container has others. A single value that the container fails to
    // convert is taken as pixels. Positions count downwards, in HIMETRIC too.

    virtual HRESULT TransformCoords(POINTL& himetric, POINTF& container, DWORD flags);
    [[nodiscard]] HRESULT PixelsToContainer(POINT pixels, CoordinateKind kind, POINTF& container);
    /// Leaves `pixels` alone on failure.
    [[nodiscard]] HRESULT ContainerToPixels(POINTF container, CoordinateKind kind, POINT& pixels);
    float PixelsToContainerValue(int pixels, Coordinate coordinate);
    int ContainerToPixelsValue(float value, Coordinate coordinate);
    /// A length that a script gave, which may be any double; none when it lies beyond `LargestLengthInPixels`.
    std::optional<int> ContainerToPixelsLength(double value, Coordinate coordinate);
    float HimetricToContainerValue(int himetric, Coordinate coordinate);
    int ContainerToHimetricValue(float value, Coordinate coordinate);
    /// These two convert widths on a device, by default the screen.
    int PixelsToHimetricX(int pixels, HDC dc = nullptr) const;
    int HimetricToPixelsX(int himetric, HDC dc = nullptr) const;
    SIZE TwipsPerPixel();

    // Stock and data-source properties

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    void OnChildChanged(DISPID property, DISPID member) override;
    bool IsFontChangeLocked() const { return fontChangeLocked_; }

    /// Asks `CreateCursor` for one cursor for each data-source property.
    void CreateCursors();
    /// Forgets the cursors; without `destroy` somebody else must own them.
    void ReleaseCursors(bool destroy);
    /// By the DISPID of its data-source property, or of its data-member property; null when there is none.
    SourceCursor* FindCursor(DISPID source) const;
    SourceCursor* FindCursorByMember(DISPID member) const;

    // What a property browser asks. The out arguments are empty on entry, and S_FALSE means that there is no answer.

    virtual HRESULT ShowPropertyPages(HWND owner);
    virtual HRESULT MapPropertyToPage(DISPID dispid, CLSID& page);
    virtual HRESULT GetDisplayString(DISPID dispid, Bstr& text);
    /// `PredefinedStrings` builds the two arrays.
    virtual HRESULT GetPredefinedStrings(DISPID dispid, CALPOLESTR& strings, CADWORD& cookies);
    virtual HRESULT GetPredefinedValue(DISPID dispid, DWORD cookie, Variant& value);

    // Persistence

    HRESULT InitNew() override;
    /// What was loaded before the control was ready is applied as any other load is.
    HRESULT SetReady(bool ready) override;
    /// A control that is used before anybody began to initialise or load it begins without a window, as though it had
    /// been initialised. Once a container has begun, what it sets waits for its site, as a load does.
    HRESULT PrepareForUse() override;
    void NoteContainerInitializes() { containerInitializes_ = true; }
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    HRESULT SaveToStream(IStream& stream) override;
    HRESULT LoadFromStream(IStream& stream) override;
    HRESULT LoadSavedState(IStream& stream) override;
    /// Loads a state that the control saved itself and that is already the way back, as a property page's snapshot
    /// is: no state is saved first to go back to, should the load be refused halfway.
    HRESULT LoadOwnSnapshot(IStream& stream);
    HRESULT LoadFromPropertyBag(IPropertyBag& bag, const RcString& prefix, IErrorLog* errorLog) override;
    bool IsLoading() const { return loading_; }
    bool IsSaving() const { return saving_; }

protected:
    explicit ControlBase(ClassInfo& classInfo);
    ~ControlBase() override;

    IUnknown* FindInterface(REFIID iid) override;
    /// Destroys the cursors and the window while the derived classes can still answer their messages.
    void OnFinalRelease() override;

    /// Creates the window as a child of `parent`, which may be null, and stores it in `window` as early as it can:
    /// that is the control's own handle.
    virtual HRESULT CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) = 0;
    /// For a window that is being destroyed; nothing happens unless it is the control's.
    void ForgetWindow(HWND window);
    virtual void ShowControl();
    virtual void HideWindow(HWND window);
    virtual void MoveControlWindow(HWND window, const RECT& position, bool redraw);
    /// Answers the former parent.
    virtual HWND SetParentWindow(HWND parent);
    /// Keeps the window within `clip`, which may be null. An override may change the position for that.
    virtual void SetClipRect(const RECT* clip, RECT& position);
    /// Paints the client area at the device context's origin.
    virtual void PaintWindowToDC(HWND window, HDC dc);

    /// Fires the stock key and mouse events, and passes the message on to `DefWindowProc`.
    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The control's own handling of a message.
    virtual LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void FireMouseMove(HWND window, short buttons, short shift, POINT point);
    virtual void FireClick();

    /// Takes the container's font and locale.
    virtual HRESULT ApplyAmbientProperties();
    /// Null for none. The control destroys the cursor.
    virtual SourceCursor* CreateCursor(DISPID source, DISPID member);
    virtual HRESULT DoCustomVerb(LONG verb, MSG* message);
    virtual bool SupportsPropertyBag() const { return false; }
    virtual bool CanLoadExtent() const { return true; }
    /// May change the size that the window is about to get.
    virtual void AdjustExtent(SIZE& /*pixels*/) {}

    /// An override calls this one last.
    virtual void OnClose();
    virtual void OnClientSiteSet() {}
    /// The window, which may be a new one, is about to be shown in place.
    virtual void OnBeforeShow() {}
    virtual void OnUIActivate() {}
    virtual void OnUIDeactivate() {}
    virtual void OnExtentChanged() {}
    /// The container has switched between design and run time without making a new control.
    virtual void OnRunModeChanged() {}
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}

    SIZE extent_{81, 33};
    WORD borderStyle_ = 1;
    bool enabled_ = true;
    /// While this is set, a derived control ignores the fonts that it is given.
    bool fontChangeLocked_ = false;
    bool loading_ = false;
    bool saving_ = false;
    /// Set while a refused load puts back what the control had, which is not itself undone.
    bool restoringLoad_ = false;
    /// Set while a load keeps what the control has, to put it back should the load be refused: that save must leave
    /// the control as it is.
    bool savingForUndo_ = false;

private:
    struct InPlaceState {
        bool active = false;  ///< The site has accepted the activation.
        bool shown = false;
        bool uiActive = false;
        InterfacePtr<IOleInPlaceSite> site;
        InterfacePtr<IOleInPlaceFrame> frame;
        InterfacePtr<IOleInPlaceUIWindow> document;
    };

    HRESULT CreateWindowForSite(IOleClientSite& site);
    /// Keeps the place that the container gave, and the extent with it while the container has not given one.
    void TakePlace(const RECT& position);
    /// Sizes the control as `SetExtent` does, without taking the extent as the container's. With `keepPlace`, a window
    /// shown in place is left at its place.
    void ApplyExtent(SIZE himetric, bool keepPlace = false);
    void DestroyControlWindow();
    bool EnterInPlaceSite();
    bool ShowInPlace(IOleInPlaceSite& site);
    void UIActivate(IOleInPlaceSite& site);
    bool EnsureWindowToDraw();
    void PaintFramed(HDC dc, RECT bounds);
    void InitTwipsPerPixel();

    LRESULT OfferKeyPress(HWND window, UINT message, WPARAM character, LPARAM keyData);
    bool FireKeyEvent(DISPID dispid, WPARAM& key);
    void FireMouseEvents(HWND window, UINT message, WPARAM keys, POINT point);

    HRESULT StoreFont(IUnknown* font);
    template <class Load>
    HRESULT RunLoad(Load load);
    void RestoreAfterRefusedLoad(IStream& before, bool wasDirty);

    ContainerSite site_;
    InPlaceState inPlace_;
    HWND window_ = nullptr;
    HWND parentWindow_ = nullptr;
    RECT position_{};
    /// Set once the container has given the extent.
    bool extentGiven_ = false;
    std::optional<SIZE> twipsPerPixel_;

    OLE_COLOR backColor_ = RGB(0xFF, 0xFF, 0xFF);
    OLE_COLOR foreColor_ = RGB(0, 0, 0);
    std::unique_ptr<FontHolder> font_;
    std::vector<SourceCursor*> cursors_;
    bool cursorsCreated_ = false;
    bool wasReady_ = false;
    bool containerInitializes_ = false;

    SinkList events_;
    ClickTracker clicks_;
    bool firing_ = false;

    std::unique_ptr<ControlInterfaces> interfaces_;
};

}  // namespace vtl
