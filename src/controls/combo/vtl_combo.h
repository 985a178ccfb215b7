#pragma once

#include <memory>

#include "controls/list/list_core.h"
#include "framework/util/blob.h"
#include "resources/enumerations.h"

namespace vtl {

class ComboDropDown;
class ComboEditLink;
class ComboEditInput;
class ComboGeometry;
class ComboPainter;
class FontHolder;
class TextMatching;

inline constexpr char ComboWindowClass[] = "ZELK.COMBOHWND";

/// Registers the class of the combo's own window; false when that fails.
bool RegisterComboWindowClass(HINSTANCE module);
void UnregisterComboWindowClass(HINSTANCE module);

/// What the combo's properties set.
struct ComboSettings {
    ComboStyleConstants style = vncDropdownCombo;
    DropdownPositionConstants position = vncDefaultPosition;
    short maxItems = 5;
    int dropDownWidth = 0;  ///< In pixels; below 1 the list is as wide as the edit portion.
    int editHeight = 0;     ///< In pixels.
    int gapHeight = 0;      ///< In pixels; read as at least 2.
    bool autoSize = true;
    bool autoDropdown = false;
    bool rowTracking = true;
    bool autoCompletion = false;
    bool limitToList = false;
    bool locked = false;
    bool rightToLeft = false;
    /// A stored drop-down height has decided `maxItems`, which a later stored value does not override.
    bool maxItemsFromHeight = false;

    bool IsSimple() const { return style == vncSimpleCombo; }
    bool IsList() const { return style == vncDropdownList; }
    bool IsReadOnly() const { return IsList() || locked; }
};

/// What the combo is doing at the moment.
struct ComboActivity {
    bool open = false;
    bool buttonPressed = false;
    bool settingText = false;    ///< The program, not the user, is changing the edit's text.
    bool searchingOpen = false;  ///< A text search runs while the list is open.
    bool pressBeganInEdit = false;
    bool committing = false;
    bool ignoreFirstMove = false;  ///< The first mouse move after opening would track a row by chance.
    bool inNotInList = false;
    bool inMismatch = false;
    bool repositionAfterMismatch = false;
    bool backspaceTyped = false;  ///< No completion for this change.
    bool listClicked = false;
    bool modified = false;
    int openDirection = 0;
};

/// The grid whose cells the combo edits, while it serves as a column's editor.
struct HostingGrid {
    HWND window = nullptr;  ///< Null when the combo is no cell's editor.
    int height = 0;         ///< Of the cell.
    short code = -1;        ///< What the grid passed on attaching the combo.
};

/// The combo box: a list whose grid is not the control's window but a drop-down below an edit portion, or, in the
/// simple style, a child below it. The control's window holds the edit and the button.
class VtlCombo final : public ListCore {
public:
    explicit VtlCombo(ClassInfo& classInfo);
    ~VtlCombo() override;

    [[nodiscard]] HRESULT Init();

    ComboGeometry& Geometry() const { return *geometry_; }
    ComboPainter& Painter() const { return *painter_; }
    ComboDropDown& DropDown() const { return *dropDown_; }
    ComboEditInput& Input() const { return *input_; }
    TextMatching& Matching() const { return *matching_; }

    HWND HostWindow() const { return RealWindow(); }
    HWND EditWindow() const { return edit_; }
    HWND ListWindow() const;
    /// Null without a font of its own; the edit then has the control's.
    HFONT EditFont() const;
    /// Null without a font of its own.
    InterfacePtr<IDispatch> EditFontObject() const;

    /// Replaces the edit's text without taking it for typing.
    void SetEditText(const RcString& text);
    RcString EditText() const;
    /// Lays the windows out again after a change of size, style or font.
    void Relayout();
    void Redraw() const;
    bool HasFocusInCombo() const;

    ComboSettings settings;
    ComboActivity activity;
    /// The row whose text the edit shows; the selected item is the one that the list has chosen.
    Blob committed;
    /// The selected row's number in the storage data mode; -1 before one is chosen.
    LONG comboIndex = -1;
    RcString caption;
    HostingGrid hostingGrid;

    // ListCore and BoundControl
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;
    HRESULT SaveExtraProperties(PropSection& section) override;
    HRESULT LoadExtraProperties(AutoObject& source) override;
    void OnChildChanged(DISPID property, DISPID member) override;
    HRESULT OnAmbientPropertyChange(DISPID ambient) override;
    void OnInit() override;
    bool OnRowChanging(int row, bool fromGrid) override;
    void AfterRebindReset() override { committed.Clear(); }
    void OnBoundTextFound() override;
    void OnBoundTextMissing(const RcString& text) override;
    [[nodiscard]] HRESULT GetBoundText(Variant& value) override;
    DWORD GetWindowStyle() const override;
    int GetControlId() const override;
    LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND HasFocusInside() override;
    HRESULT InsertDroppedText(POINT screen, const Variant& text) override;
    void SetBorderStyle(WORD style, HWND window = nullptr) override;

    /// The edit's subclass lets the combo's members see its messages first.
    LRESULT CallEditProc(UINT message, WPARAM wParam, LPARAM lParam) const;
    /// A message to the list's grid, past the control's own handling: no mouse or key event fires and `Locked` is not
    /// enforced. A message that must do either goes to the list's window instead.
    LRESULT SendToList(UINT message, WPARAM wParam, LPARAM lParam) const;

    void ReplaceEditFont(std::unique_ptr<FontHolder> font);
    [[nodiscard]] HRESULT RecreateEdit();
    void StoreStyle(ComboStyleConstants style);
    /// Makes the list a child of the combo or a popup of its own, as the style and the run mode ask.
    void MatchListWindowKind();
    /// Tells the grid whose cell the combo edits that a row has been chosen.
    void TellHostingGrid();

protected:
    void OnFinalRelease() override;
    HRESULT CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) override;
    void ShowControl() override;
    void HideWindow(HWND window) override;
    void MoveControlWindow(HWND window, const RECT& position, bool redraw) override;
    void OnExtentChanged() override;
    void OnRunModeChanged() override;
    void PaintWindowToDC(HWND window, HDC dc) override;
    void AdjustExtent(SIZE& pixels) override;
    void OnUIActivate() override;
    void OnUIDeactivate() override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void FireMouseMove(HWND window, short buttons, short shift, POINT point) override;
    /// The combo's value is the row that its text shows, which only a chosen row changes.
    bool HeadingClickClearsSelection() const override { return false; }

private:
    [[nodiscard]] HRESULT CreateEdit(HINSTANCE module, DWORD extraStyle);
    void DestroyEdit();
    /// The drop-down of a simple combo is a child below the edit portion.
    void PlaceChildList() const;
    /// Asks the site for this height at the control's present place. The site may place the control anew meanwhile.
    void TellSite(int height);
    /// The height that the control window takes in a place of `placeHeight`: never more than the site granted.
    int ClosedHeight(int placeHeight);
    std::optional<LRESULT> OnHostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void AfterListRelease();

    const std::unique_ptr<ComboGeometry> geometry_;
    const std::unique_ptr<ComboPainter> painter_;
    const std::unique_ptr<ComboDropDown> dropDown_;
    const std::unique_ptr<ComboEditInput> input_;
    const std::unique_ptr<TextMatching> matching_;
    std::unique_ptr<ComboEditLink> editLink_;
    std::unique_ptr<FontHolder> editFont_;
    HWND edit_ = nullptr;
    /// The text while there is no edit to hold it: a combo without a site still reads what was set.
    RcString textWithoutEdit_;
    bool askingSite_ = false;
    /// The place from which the combo last asked for another height, so that a site that declines is asked once.
    RECT askedFrom_{};
};

/// Makes and initialises a combo. Throws HResultError when that fails.
InterfacePtr<AutoObject> CreateVtlCombo(ClassInfo& classInfo);

}  // namespace vtl
