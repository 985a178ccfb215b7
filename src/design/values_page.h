#pragma once

#include <vector>

#include "framework/pages/collection_item_page.h"
#include "grid/api/cell_text.h"

namespace vtl {

class BoundControl;
class PropertyPageClassInfo;

/// One value item as the page edits it: the stored value and what is shown in its place. Either may be empty.
struct ValueRow {
    CellText value;
    CellText display;
};

/// The value items of one column while the page edits them, with the row that holds the default item.
class ValueRows {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    /// Rows count from 1; a row past the last is empty.
    const ValueRow& At(int row) const;
    /// The row, appended (with any rows before it) when it lies past the last.
    ValueRow& Make(int row);
    /// An empty row before `row`; the default follows the row that it was.
    void InsertBefore(int row);
    /// The default is cleared when it was that row, and follows its row otherwise.
    void Remove(int row);
    void Clear();

    /// 0 for none.
    int DefaultRow() const { return defaultRow_; }
    void SetDefaultRow(int row) { defaultRow_ = row; }

    /// The rows to store, numbered as they will be stored: those without a value are left out, and a row without a
    /// display shows its value. The index of the default among them, or -1, goes to `defaultIndex`.
    std::vector<ValueItemRecord> Records(int& defaultIndex) const;

private:
    std::vector<ValueRow> rows_;
    int defaultRow_ = 0;
};

/// The page that edits a column's value items: a list of value and display pairs, the translation options and the
/// presentation. The column is chosen in the page's combo box; Apply writes the items back to the column.
class ValuesPage final : public CollectionItemPage {
public:
    explicit ValuesPage(PropertyPageClassInfo& descriptor);

    HRESULT SetObject(AutoObject& object) override;
    HRESULT Apply(AutoObject& object) override;
    bool OnCommand(int code, int controlId) override;
    void OnPropertyApplied(DISPID dispid) override;
    RcString GetTitle() override;
    UINT GetDialogId() override;
    HRESULT Help(const RcString& directory) override;
    HRESULT AdjustPageInfo(PROPPAGEINFO& info) override;

    // For the list's callbacks and its window procedure.

    CellText CellValue(int column, int row) const;
    void StoreCell(int column, int row, std::string_view text);
    LRESULT ListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

    const ValueRows& Rows() const { return rows_; }
    /// The column being edited, from 1; 0 before one is chosen.
    int ColumnNumber() const { return column_; }

protected:
    void OnFinalRelease() override;

private:
    HWND List() const;
    bool IsChecked(int id) const;
    void SetUpList();
    void LoadColumn();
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
};

[[nodiscard]] HRESULT CreateValuesPage(InterfacePtr<ValuesPage>& page, PropertyPageClassInfo& descriptor);

}  // namespace vtl
