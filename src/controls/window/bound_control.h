#pragma once

#include <memory>

#include "framework/control/control_base.h"

namespace vtl {

class CellReader;
class ColumnAccess;
class ControlDragDrop;
class ControlFonts;
class DataBinding;
class DataCursor;
class DataErrorReporter;
class DataOutlets;
class DeferredEvents;
class DisplayRefresh;
class DisplayRows;
class GridPort;
class NamedStyleAccess;
class KeptCollections;
class LayoutStore;
class PrintInfoList;
class OutlineView;
class PropSnapshot;
class RowEdits;
class RowExport;
class RowSelection;
struct ControlState;
enum class CursorCode;

/// A control that shows the rows of a data cursor in a grid: what the list and the combo have in common.
///
/// The class itself only joins its members to the framework. Each member has one job and its own state, lives exactly
/// as long as the control, and reaches the others through the accessors here. Whatever fires an event or talks to the
/// grid or the cursor may find, afterwards, that a handler has taken the grid or the cursor away.
class BoundControl : public ControlBase {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;

    // The members

    ControlState& State() const { return *state_; }
    GridPort& Port() const { return *port_; }
    ColumnAccess& Columns() const { return *columns_; }
    DisplayRows& Rows() const { return *rows_; }
    RowSelection& Selection() const { return *selection_; }
    DeferredEvents& Deferred() const { return *deferred_; }
    DataBinding& Binding() const { return *binding_; }
    DisplayRefresh& Refresh() const { return *refresh_; }
    DataOutlets& Outlets() const { return *outlets_; }
    ControlDragDrop& DragDrop() const { return *dragDrop_; }
    OutlineView& Outline() const { return *outline_; }
    CellReader& Cells() const { return *cells_; }
    RowEdits& Edits() const { return *edits_; }
    DataErrorReporter& DataErrors() const { return *dataErrors_; }
    NamedStyleAccess& NamedStyles() const { return *namedStyles_; }
    PrintInfoList& PrintInfos() const { return *printInfos_; }
    RowExport& Exports() const { return *exports_; }
    ControlFonts& Fonts() const { return *fonts_; }
    LayoutStore& Layouts() const { return *layouts_; }
    PropSnapshot& Snapshot() const { return *snapshot_; }
    KeptCollections& Collections() const { return *collections_; }

    [[nodiscard]] InterfacePtr<BoundControl> KeepAlive() { return InterfacePtr(this); }
    bool EventsUnfrozen() const { return !Events().IsFrozen(); }
    bool IsNormalView() const;
    /// The container does not trust its scripts, which therefore may not change files.
    bool IsInSafeMode() const { return SafetyOptions() & INTERFACESAFE_FOR_UNTRUSTED_CALLER; }
    void MarkLayoutEdited();

    // The window

    bool IsReady() const override { return Window() != nullptr; }
    void SetBorderStyle(WORD style, HWND window = nullptr) override;
    SIZE GetBorderSize() override;
    /// For the system's messages; the grid's own go through `Port`.
    LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendToWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND GetKeyTarget() override;
    /// Of the grid's window.
    virtual DWORD GetWindowStyle() const { return WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; }
    virtual int GetControlId() const { return 1; }

    // What the members tell the derived classes

    /// Runs when the grid first asks for rows while a sink is listening, and does nothing after that.
    virtual void OnInit();
    virtual void OnCurrentRowChanged() {}
    /// A display row is about to become current; true refuses the move.
    virtual bool OnRowChanging(int /*row*/, bool /*fromGrid*/) { return false; }
    /// The cursor calls these two after a rebind.
    virtual void AfterRebind() {}
    virtual void AfterRebindReset() {}

    // Binding and editing

    /// Adopts a cursor that has opened or changed; null when it has closed. `bookmark` may be null.
    virtual HRESULT Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark);
    /// S_OK lets the edit begin.
    virtual HRESULT BeginCellEdit(int column);
    virtual void DiscardPendingEdits();
    /// Fires an event of a data operation inside its guard, through the bound cursor; S_OK without one.
    HRESULT FireCursorEvent(DISPID event, std::initializer_list<EventArgument> arguments = {});

    // Drag and drop

    virtual HRESULT OLEDrag();
    /// Takes the text of an automatic drop. Only S_OK says that it was inserted.
    virtual HRESULT InsertDroppedText(POINT /*screen*/, const Variant& /*text*/) { return S_FALSE; }

    // Properties, methods and persistence

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT ValidateProperty(DISPID dispid, const Variant& value) override;
    HRESULT FixPropertyValue(DISPID dispid, Variant& value) override;
    HRESULT ResizeIndexedProperty(DISPID dispid, LONG lower, LONG upper) override;
    void OnChildChanged(DISPID property, DISPID member) override;
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    HRESULT SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix) override;

    // Design time

    HRESULT GetVerb(int index, VerbEntry& verb) override;
    HRESULT MapPropertyToPage(DISPID dispid, CLSID& page) override;
    HRESULT GetPredefinedStrings(DISPID dispid, CALPOLESTR& strings, CADWORD& cookies) override;
    HRESULT GetPredefinedValue(DISPID dispid, DWORD cookie, Variant& value) override;

protected:
    explicit BoundControl(ClassInfo& classInfo);
    ~BoundControl() override;

    void OnClose() override;
    void OnFinalRelease() override;

    /// Makes the grid. A control with a window of its own passes another handle than that one as `window`.
    HRESULT CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) override;
    /// Configures a new grid.
    virtual void ApplyGridDefaults() {}
    void HideWindow(HWND window) override;
    void PaintWindowToDC(HWND window, HDC dc) override;
    void OnExtentChanged() override;
    void OnRunModeChanged() override;
    void OnBeforeShow() override;

    /// Answers the grid's requests and the control's own posted messages.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    /// The last stage of every message on its way into the grid.
    virtual LRESULT GridMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    SourceCursor* CreateCursor(DISPID source, DISPID member) override;
    HRESULT ApplyAmbientProperties() override;
    HRESULT DoCustomVerb(LONG verb, MSG* message) override;
    bool SupportsPropertyBag() const override { return true; }
    bool CanLoadExtent() const override;
    void OnAfterLoad() override;
    void OnUIDeactivate() override;

private:
    /// Withdraws the window from all that the system knows it for: the Tab-key hook, a drag, and drops.
    void DisconnectWindow();

    const std::unique_ptr<ControlState> state_;
    const std::unique_ptr<GridPort> port_;
    const std::unique_ptr<ColumnAccess> columns_;
    const std::unique_ptr<DisplayRows> rows_;
    const std::unique_ptr<RowSelection> selection_;
    const std::unique_ptr<DeferredEvents> deferred_;
    const std::unique_ptr<DataBinding> binding_;
    const std::unique_ptr<DisplayRefresh> refresh_;
    const std::unique_ptr<DataOutlets> outlets_;
    const std::unique_ptr<ControlDragDrop> dragDrop_;
    const std::unique_ptr<OutlineView> outline_;
    const std::unique_ptr<CellReader> cells_;
    const std::unique_ptr<RowEdits> edits_;
    const std::unique_ptr<DataErrorReporter> dataErrors_;
    const std::unique_ptr<NamedStyleAccess> namedStyles_;
    const std::unique_ptr<PrintInfoList> printInfos_;
    const std::unique_ptr<RowExport> exports_;
    const std::unique_ptr<ControlFonts> fonts_;
    const std::unique_ptr<LayoutStore> layouts_;
    const std::unique_ptr<PropSnapshot> snapshot_;
    /// Last, so that the collections are detached before any member that they use is gone.
    const std::unique_ptr<KeptCollections> collections_;
};

}  // namespace vtl
