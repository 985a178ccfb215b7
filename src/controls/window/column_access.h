#pragma once

#include <cstdint>
#include <optional>

#include "framework/util/rc_string.h"
#include "framework/win32/platform.h"
#include "grid/api/options.h"

namespace vtl {

class BoundControl;
class GridPort;

/// What the grid keeps with each column for the control.
struct ColumnFormatInfo {
    static constexpr int NoField = -1;
    static constexpr int UnknownField = -2;

    RcString numberFormat;
    RcString dropDownName;          ///< Of the combo that serves as the column's drop-down.
    RcString externalEditorName;    ///< Of the control that edits the column's cells.
    int fieldIndex = UnknownField;  ///< The cursor's field; a copied column looks it up again.
};

/// How a split marks the current cell. The numbers are saved.
enum class SplitMode {
    DottedCell = 0,
    SolidCell = 1,
    HighlightCell = 2,
    HighlightRow = 3,
    RaisedRow = 4,
    NoMarquee = 5,
    FloatingEditor = 6,
};

/// The grid's columns and splits, both counted from 1. Every setter tells the container that the view has changed.
class ColumnAccess {
public:
    explicit ColumnAccess(BoundControl& control) : control_(control) {}

    int GetColumnCount() const;
    int GetSplitCount() const;
    /// By data field and then by caption, ignoring case. A failure is recorded as the control's error.
    [[nodiscard]] HRESULT FindColumnByName(const RcString& name, int& column) const;
    /// Made on first demand, and valid while the column lasts. Null without a grid and for a column below 1.
    ColumnFormatInfo* GetColumnFormatInfo(int column) const;

    /// In the current row.
    RcString GetColumnText(int column) const;
    RcString GetColumnCaption(int column) const;
    /// In storage mode the data field follows the caption.
    void SetColumnCaption(int column, std::string_view text) const;
    RcString GetColumnFooterText(int column) const;
    void SetColumnFooterText(int column, std::string_view text) const;
    RcString GetColumnDataField(int column) const;
    void SetColumnDataField(int column, std::string_view text) const;
    /// The grid's caption.
    RcString GetGridText() const;

    bool GetColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible) const;
    /// In pixels.
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int pixels) const;
    /// Packed as `column_style` describes.
    std::uint32_t GetColumnFlags(int column) const;
    void SetColumnFlags(int column, std::uint32_t flags) const;

    /// In pixels, with the divider.
    int GetRowHeight() const;
    void SetRowHeight(int pixels) const;
    /// The row height as it is saved.
    std::uint32_t GetRowHeightSetting() const;
    void SetRowHeightSetting(std::uint32_t value, ExtentMode mode = ExtentMode::Raw) const;

    /// 0 means the current split.
    SplitMode GetSplitMode(int split = CurrentSplitNumber) const;
    /// Gives every column the editor that its split's mode asks for. Call it when columns have been added.
    void ApplySplitModes() const;
    /// Scrolls every split to its first column, and makes the first that takes the focus current.
    void ResetSplitColumns() const;

    /// Stands for the first column, or the first row, in view.
    static constexpr int FirstInView = -1;
    /// The cell that lies `rowOffset` rows below the top row; empty unless it is in view.
    std::optional<RECT> GetColumnCellPosition(int column, int rowOffset) const;
    /// The column's heading; empty without a grid.
    std::optional<RECT> GetColumnRect(int column) const;

private:
    const GridPort& Port() const;
    /// The port, for a change that the container must hear of.
    const GridPort& Changing() const;
    void SetEditAlways(bool on) const;
    std::optional<int> FindVisibleColumn(int firstPosition, int lastPosition, bool takingFocus) const;

    BoundControl& control_;
};

}  // namespace vtl
