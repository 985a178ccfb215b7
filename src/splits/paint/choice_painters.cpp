/*
 * Arranges a column's value items as radio buttons in a cell, draws them and finds the one at a
 * point, and also draws check boxes. ValueItemLayout does its measuring once, in the constructor:
 * label widths go to Arrange, which places the items from (0, 0), and Align then shifts them to
 * suit the column's alignment. Draw and HitTest read the same rectangles, so a hit agrees with the
 * picture as long as both get the same corner. A later change of labels, style or cell size needs
 * a new layout. CheckBoxPainter keeps no layout and places its box at each call.
 */
#include "splits/paint/choice_painters.h"

#include <algorithm>
#include <string>

#include "framework/graphics/bitmap_drawing.h"
#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/model/grid_column.h"
#include "grid/paint/canvas.h"
#include "grid/paint/cell_content.h"
#include "grid/paint/content_layout.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "splits/cells/cell_styler.h"
#include "splits/cells/choice_cells.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Measuring and drawing both take the label from here, so the "?" that replaces a display value
// other than text gets its room too.
std::string LabelOf(const ValueItemList& items, int item) {
    const CellText display = items.GetDisplay(item);
    return display.IsText() ? display.GetText() : "?";
}

/// How far into its room something starts; 0 when it does not fit.
int AlignedOffset(SpanAlignment alignment, int room, int size) {
    // With a room of 20 and a size of 13, 7 are spare: centred starts at 3, far at 7, near at 0.
    const int spare = std::max(room - size, 0);
    if (alignment == SpanAlignment::Center) return spare / 2;
    return alignment == SpanAlignment::Far ? spare : 0;
}

}  // namespace

ValueItemLayout::ValueItemLayout(Split& split, int position) : split_(split), position_(position) {
    // An empty list must stop here, because Arrange takes the maximum of the widths. The layout
    // then has no items, and HitTest finds none.
    const ValueItemList* items = split.Columns().GetGridColumn(position).ValueItems();
    if (!items || items->Count() == 0) return;

    // The screen's device context allows measuring outside a paint. The text style has to be set
    // before the first TextWidth, or the widths would belong to another font.
    const WindowDC screen{nullptr};
    Canvas canvas{screen.Get(), split.OwnerGrid()};
    canvas.UseTextStyle(split.Columns().GetStyle(position).Resolved());
    std::vector<int> labelWidths;
    for (int item = 0; item < items->Count(); ++item) labelWidths.push_back(canvas.TextWidth(LabelOf(*items, item)));
    Arrange(labelWidths);
    Align();
}

void ValueItemLayout::Arrange(const std::vector<int>& labelWidths) {
    const SplitMetrics& metrics = split_.metrics;
    const int lineHeight = metrics.normalLineHeight;
    // With an average character width of 6 this is 9 + 13 = 22. Draw puts the label at 3 + 13 =
    // 16, so 6 pixels stay free after it.
    const int buttonWidth = 3 * metrics.averageCharWidth / 2 + ChoiceGlyphSize;
    // True when the row has room for one line but not two: with lines of 16, for row heights from
    // 17 to 32. Each item then takes only its own width; otherwise all share that of the widest
    // label.
    const bool sideBySide = (metrics.baseRowHeight - 1) / lineHeight == 1;
    const int columnWidth = std::ranges::max(labelWidths) + buttonWidth + ChoiceGlyphSize;

    POINT at{};
    for (const int labelWidth : labelWidths) {
        const int width = sideBySide ? labelWidth + buttonWidth : columnWidth;
        items_.push_back({at.x, at.y, at.x + width, at.y + lineHeight});
        at.y += lineHeight;
        // Starts a new column of items once the next line would not fit. With lines of 16 and a
        // row height of 48, the second item brings y to 32, which is not below 48 - 16, so a
        // column holds two.
        if (sideBySide || at.y >= metrics.baseRowHeight - lineHeight) at = {at.x + width, 0};
    }
}

void ValueItemLayout::Align() {
    // The items start at (0, 0), so the right and bottom of their union are the width and height
    // of the whole block. All items move by the same offset, and a block larger than the cell
    // stays at its corner.
    RECT whole{};
    for (const RECT& item : items_) UnionRect(&whole, &whole, &item);
    const RECT cell = split_.Geometry().GetCellRect(position_, split_.viewport.firstVisibleRow);
    const SpanAlignment across = ToSpanAlignment(split_.Styler().GetColumnAlignment(position_));
    const SpanAlignment down = ToSpanAlignment(split_.Columns().GetStyle(position_).GetVerticalAlignment());
    for (RECT& item : items_) {
        OffsetRect(&item, AlignedOffset(across, Width(cell), whole.right),
                   AlignedOffset(down, Height(cell), whole.bottom));
    }
}

void ValueItemLayout::Draw(Canvas& canvas, const RECT& drawRect, const RECT& cellRect, const CellText& value,
                           const GridStyle& style) const {
    const ValueItemList* items = split_.Columns().GetGridColumn(position_).ValueItems();
    if (!items) return;
    DrawBackPicture(canvas, cellRect, style.Resolved());
    canvas.UseTextStyle(style.Resolved());

    const int glyphTop = std::max((split_.metrics.normalLineHeight - ChoiceGlyphSize) / 2, 1);
    const int labelLeft = split_.metrics.averageCharWidth / 2 + ChoiceGlyphSize;
    const int chosen = items->FindByDisplay(value);
    // The value items may have changed in number since the layout was made; the smaller count
    // keeps both lists within bounds.
    const int count = std::min(items->Count(), static_cast<int>(items_.size()));
    for (int item = 0; item < count; ++item) {
        const int x = drawRect.left + items_[item].left;
        const int y = drawRect.top + items_[item].top;
        // Items never go back to the left in list order, so the first that starts beyond the right
        // edge ends the drawing.
        if (x >= drawRect.right) break;
        const HBITMAP glyph = Resources().RadioButton(item == chosen, split_.OwnerGrid().view.threeD);
        DrawTransparentBitmap(canvas.Dc(), glyph, x, y + glyphTop, drawRect.right - x, drawRect.bottom - y - glyphTop);
        canvas.DrawLine({x + labelLeft, y}, drawRect, LabelOf(*items, item));
    }
}

int ValueItemLayout::HitTest(int cellLeft, int cellTop, int x, int y) const {
    const POINT point{x - cellLeft, y - cellTop};
    const auto hit = std::ranges::find_if(items_, [point](const RECT& item) { return Contains(item, point); });
    return hit == items_.end() ? ValueItemList::NoItem : static_cast<int>(hit - items_.begin());
}

void CheckBoxPainter::Draw(Canvas& canvas, const RECT& drawRect, const RECT& cellRect, const CellText& value,
                           const GridStyle& style) const {
    const StyleLook& look = style.Resolved();
    DrawBackPicture(canvas, cellRect, look);
    // The picture covers the whole cell and is drawn even when no room is left for the box.
    if (IsEmpty(drawRect)) return;

    const bool general = look.alignment == CellAlignment::General;
    const CellAlignment alignment = general ? split_.Styler().GetGeneralAlignment(position_) : look.alignment;
    const int x = AlignedOffset(ToSpanAlignment(alignment), Width(drawRect), ChoiceGlyphSize);
    const int y = AlignedOffset(ToSpanAlignment(look.verticalAlignment), Height(drawRect), ChoiceGlyphSize);
    const BitmapDC box{canvas.Dc(), Resources().CheckBox(IsCheckedValue(value), split_.OwnerGrid().view.threeD,
                                                         look.HasFlag(style_mask::Locked))};
    // Copies only the part of the box that fits: a width of 10 shows the left 10 of its 13 pixels.
    BitBlt(canvas.Dc(), drawRect.left + x, drawRect.top + y, std::min(Width(drawRect), ChoiceGlyphSize),
           std::min(Height(drawRect), ChoiceGlyphSize), box.Get(), 0, 0, SRCCOPY);
}

}  // namespace vtl
