#pragma once

#include <optional>

#include "design/value_rows.h"
#include "framework/pages/collection_item_page.h"

namespace vtl {

class BoundControl;
class PropertyPageClassInfo;

/// The page that edits a column's value items: a list of value and display pairs, the translation options and the
/// presentation. The column is chosen in the page's combo box; Apply writes the items back to the column.
class ValuesPage final : public CollectionItemPage {
public:
    explicit ValuesPage(PropertyPageClassInfo& descriptor);

    HRESULT SetObject(AutoObject& object) override;
    HRESULT Apply(AutoObject& object) override;
    bool OnCommand(int code, int controlId) override;
    void OnPropertyApplied(DISPID dispid) override;
    void OnDeactivating() override;
    RcString GetTitle() override;
    UINT GetDialogId() override;
    HRESULT Help(const RcString& directory) override;
    HRESULT AdjustPageInfo(PROPPAGEINFO& info) override;

    // For the list's callbacks and its window procedure.

    CellText CellValue(int column, int row) const;
    void StoreCell(int column, int row, std::string_view text);
    LRESULT ListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnFinalRelease() override;

private:
    /// What the page shows besides its rows, read from its dialog, or kept from the last one while it has none.
    struct Shown {
        /// The chosen column, as the column chooser's item data.
        LONG item = 0;
        bool translate = false;
        bool annotate = false;
        /// The presentation's entry, -1 for none.
        int presentation = -1;
    };
    Shown Showing() const;

    HWND List() const;
    bool IsChecked(int id) const;
    /// With `kept`, the rows that the page holds are shown as they are, with those options.
    void SetUpList(const Shown* kept);
    void LoadColumn(const Shown* kept);
    void EnableButtons();
    void ShowDisplayColumn();
    void FinishEdit() const;
    void AppendRow();
    void TrimRows();
    void ChoosePicture();
    void InsertRow(int row);
    void RemoveRow(int row);
    void ToggleDefault(int row);
    void ReleaseControl();

    PropertyPageClassInfo& descriptor_;
    InterfacePtr<BoundControl> control_;
    ValueRows rows_;
    int column_ = 0;
    bool filling_ = false;
    /// The list that has been set up, which the dialog destroys with itself.
    HWND setUpList_ = nullptr;
    /// What the last dialog showed when it went.
    std::optional<Shown> kept_;
};

[[nodiscard]] HRESULT CreateValuesPage(InterfacePtr<ValuesPage>& page, PropertyPageClassInfo& descriptor);

}  // namespace vtl
