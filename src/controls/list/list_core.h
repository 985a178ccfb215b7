#pragma once

#include "controls/window/bound_control.h"
#include "framework/win32/guard.h"

namespace vtl {

class AddedItems;
class MultiSelection;
class RowSearch;
class SelectedItem;
enum class Notification : WORD;

/// What makes a bound control a list box rather than a grid: a selected item with a bound value, searching, multiple
/// selection, and rows that are added from code. The list and the combo both derive from it.
class ListCore : public BoundControl {
public:
    SelectedItem& Item() const { return *item_; }
    RowSearch& Search() const { return *search_; }
    MultiSelection& MultiSelect() const { return *multiSelect_; }
    AddedItems& Added() const { return *added_; }

    void OnInit() override;
    void OnRunModeChanged() override;
    void OnCurrentRowChanged() override;
    bool OnRowChanging(int row, bool fromGrid) override;
    void AfterRebind() override;
    HRESULT Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark) override;
    /// The cells of a list are never edited.
    HRESULT BeginCellEdit(int) override { return S_FALSE; }

    /// The row of a `BoundText` has become the selected item.
    virtual void OnBoundTextFound() {}
    virtual void OnBoundTextMissing(const RcString& /*text*/) {}
    [[nodiscard]] virtual HRESULT GetBoundText(Variant& value);

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override;

    /// As it was last stored; the grid keeps only whether it is 3-D.
    LONG appearance;
    bool integralHeight = false;

protected:
    explicit ListCore(ClassInfo& classInfo);
    ~ListCore() override;

    void ApplyGridDefaults() override;
    HRESULT ApplyAmbientProperties() override;
    void AdjustExtent(SIZE& pixels) override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    /// A click on a heading empties a list's selection.
    virtual bool HeadingClickClearsSelection() const { return true; }

private:
    void OnNotification(Notification code);
    void ShowFocus(bool focused);
    void OnHeadingClicked();

    const std::unique_ptr<SelectedItem> item_;
    const std::unique_ptr<RowSearch> search_;
    const std::unique_ptr<MultiSelection> multiSelect_;
    const std::unique_ptr<AddedItems> added_;
    bool initializing_ = false;
    bool firstCurrentRowCleared_ = false;
    /// A new grid's group-area caption, which waits for the control's language.
    bool groupCaptionWaits_ = false;
};

/// Makes and initialises a control. Throws HResultError when that fails.
template <class Control>
InterfacePtr<AutoObject> CreateControl(ClassInfo& classInfo) {
    auto control = MakeCom<Control>(classInfo);
    if (const HRESULT result = control->Init(); FAILED(result)) throw HResultError{result};
    return control;
}

}  // namespace vtl
