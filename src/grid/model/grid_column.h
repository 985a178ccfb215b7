#pragma once

#include <memory>
#include <string>

#include "framework/win32/variant.h"
#include "grid/api/format_info.h"
#include "grid/model/record_array.h"
#include "grid/model/value_item_list.h"
#include "grid/paint/grid_bitmaps.h"

namespace vtl {

class ExternalEditorWrapper;

/// The fields that a copy of a column takes from its source as they are.
struct ColumnDescription {
    /// The bit of `ownerFlags` that makes general alignment mean left.
    static constexpr std::uint32_t GeneralIsLeft = 1;

    std::string caption;
    std::string footerText;
    std::string filterText;
    std::string dataField;
    std::string extraText;
    std::string numberFormat;
    int maxLength = 0;  ///< The longest text that may be typed.
    std::uint32_t ownerFlags = GeneralIsLeft;

    std::uint32_t markValue = 0;  ///< The text colour of the marked cell.
    int markRow = 0;              ///< 0 when no cell is marked.

    bool hasLinkedColumns = false;
    bool translatesThroughLookup = false;
    bool grouped = false;
    bool nativeInput = false;

    std::int16_t groupLevel = 0;
    RECT groupHeadingRect{};  ///< Where the column's heading was last painted in the group-by area.
    RECT groupTextRect{};
};

/// What a column is, as opposed to how a split shows it.
class GridColumn : public ColumnDescription {
public:
    GridColumn() = default;
    GridColumn(const GridColumn&) = delete;
    GridColumn& operator=(const GridColumn&) = delete;
    ~GridColumn();

    /// Takes the description, and a copy of the format record when it can be copied.
    void CopyFrom(const GridColumn& other);

    /// Null until the column has been given a list.
    ValueItemList* ValueItems() const { return valueItems_.get(); }
    ValueItemList& GetOrCreateValueItems();
    void DeleteValueItems() { valueItems_.reset(); }
    ValueItemFlags GetValueItemFlags() const { return valueItemFlags_; }
    /// The column has a list of value items and drops it down.
    bool DropsDownValueItems() const {
        return ValueItems() && GetValueItemFlags().Presentation() == ValuePresentation::DropDown;
    }
    /// Sets the list's flags too.
    void SetValueItemFlags(ValueItemFlags flags);

    const FormatInfo& GetFormatInfo() const { return formatInfo_; }
    /// Takes charge of the record, and destroys a different one that the column held.
    void SetFormatInfo(const FormatInfo& info);
    /// The external editor, when it can format values; otherwise null.
    ExternalEditorWrapper* GetFormatObject() const;

    int link = NoLink;  ///< The master column; set through the table.
    int dropDownRows = 5;
    HWND lookupWindow = nullptr;
    std::shared_ptr<ExternalEditorWrapper> externalEditor;
    ButtonBitmap cellButton;
    ButtonBitmap filterButton;
    Variant value;  ///< The owner's.

private:
    std::unique_ptr<ValueItemList> valueItems_;
    ValueItemFlags valueItemFlags_;
    FormatInfo formatInfo_;
};

}  // namespace vtl
