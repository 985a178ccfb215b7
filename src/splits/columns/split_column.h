#pragma once

#include <memory>

#include "framework/win32/platform.h"
#include "grid/api/options.h"
#include "grid/model/extent.h"
#include "grid/model/record_array.h"
#include "splits/cells/cell_cache.h"

namespace vtl {

class CheckBoxPainter;
class ValueItemLayout;

/// The pixels that a divider of this style takes.
constexpr int DividerWidthOf(DividerStyle style) {
    switch (style) {
        case DividerStyle::Line:
        case DividerStyle::ForeColor:
        case DividerStyle::CustomColor: return 1;
        case DividerStyle::Raised:
        case DividerStyle::Inset: return 2;
        case DividerStyle::Thick: return 3;
        default: return 0;
    }
}

struct ColumnFlags {
    bool visible = true;
    /// Other records show this column, so its own position does not.
    bool linkTarget = false;
    bool selected = false;
    bool allowSizing = true;
    bool allowFocus = true;
    /// The editor stays on the current cell between edits.
    bool editAlways = false;
    bool inPaintRange = true;

    /// The owner is asked for each cell's style, for its insets, or to draw it.
    bool fetchStyle = false;
    bool ownerInsets = false;
    bool ownerDraw = false;
    /// Equal neighbours are drawn as one cell.
    bool merge = false;
    bool headDivider = true;
    bool footDivider = true;

    /// A drop-down button in the current cell, or with `buttonAlways` in every cell.
    bool dropDownButton = false;
    bool buttonAlways = false;
    bool filterBarButton = false;
    /// The cells, the heading or the footer are push buttons (the column's ButtonText), not drop-down buttons.
    bool pushButtonCells = false;
    bool buttonHeader = false;
    bool buttonFooter = false;

    /// Typing opens the drop-down list, can only pick from it, or is completed from it.
    bool autoDropDown = false;
    bool dropDownList = false;
    bool completion = false;

    /// What `SplitColumnList::RefreshCellFlags` last found.
    bool hasMark = false;
    bool hasValueItemLayout = false;
    bool hasCheckBox = false;
};

/// How one split presents one of the grid's columns.
struct SplitColumn {
    static constexpr int DefaultWidthInCharacters = 20;
    /// What `widestTextRow` holds for a text that is in no data row.
    static constexpr int WidestInHeading = -1;
    static constexpr int WidestInFooter = -2;
    static constexpr int WidestNowhere = -3;

    int DividerWidth() const { return DividerWidthOf(dividerStyle); }
    /// Takes the other's column, link, flags, width, edit mode and divider; nothing that was laid out or cached.
    void CopyFrom(const SplitColumn& source);

    /// The record whose width, styles and dividers this one shows.
    int link = NoLink;
    /// In the column table's full numbering.
    int columnIndex = 0;
    ColumnFlags flags;
    /// `flags.allowSizing`, while grouping turns it off.
    bool savedAllowSizing = false;
    /// Without the half character and the divider that follow; the unit is the split's average character width.
    Extent width{-DefaultWidthInCharacters};
    /// Spring mode shrinks the column no further; 0 for no limit.
    int minWidth = 0;
    EditMode editMode = EditMode::Plain;
    DividerStyle dividerStyle = DividerStyle::Line;
    /// The colour of a line and the base of a 3-D divider; and that of the custom styles.
    COLORREF vertColor = 0;
    COLORREF dividerColor = 0;

    /// Where the layout put the column: its distance from the cells' left edge or, in right-to-left, the x of its right
    /// edge were there no record selectors. The card views keep the y of the field's line here.
    int offset = 0;
    /// Its line within a row, from 0.
    int line = 0;

    /// The widest text painted while the split tracks them, and its row.
    int widestText = 0;
    int widestTextRow = WidestNowhere;

    CellCache cache;
    std::shared_ptr<ValueItemLayout> valueItemLayout;
    std::shared_ptr<CheckBoxPainter> checkBoxPainter;
};

}  // namespace vtl
