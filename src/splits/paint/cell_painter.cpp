/*
 * Paints a split's cells one at a time. Describe gathers a cell's value, rectangles and editor
 * state; PaintCell then offers the cell to the owner, works out how it stands to the current cell,
 * composes the style, and draws ground, buttons, group glyph, contents and marquee in that order.
 * The composed style is a shared member, so the drawing steps must follow the composing. Painting
 * also leaves results behind for others: the painter's widest text and styledCells, and the
 * split's locked state. Rows without data take a shorter way of their own through
 * PaintEmptyRowCell.
 */
#include "splits/paint/cell_painter.h"

#include <algorithm>

#include "framework/win32/rect.h"
#include "grid/api/owner_requests.h"
#include "grid/model/grid_column.h"
#include "grid/paint/borders.h"
#include "grid/paint/canvas.h"
#include "grid/paint/cell_content.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/paint/grid_images.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_values.h"
#include "splits/columns/split_column_list.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/cell_buttons.h"
#include "splits/paint/choice_painters.h"
#include "splits/paint/dividers.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/split_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int GroupGlyphWidth = 14;

/// Takes a value apart into the text and the picture that it shows.
void SetShownValue(CellContent& content, const CellText& value) {
    // A list shows its item 1. If that is a picture, the text comes from item 0 instead, so a
    // picture and a text can be shown together.
    const CellText& display = value.IsList() ? value.GetItem(1) : value;
    const CellText& text = display.IsPicture() ? value.GetItem(0) : display;
    // This keeps a pointer and no copy, so the value must outlive the content that is drawn from
    // it.
    if (display.IsPicture()) content.picture = &display;
    if (text.IsText()) content.text = text.GetText();
}

}  // namespace

bool CellPainter::IsEditorCell(int position, int row) const {
    const Grid& grid = split_.OwnerGrid();
    if (position != split_.current.column || row != grid.currentRow || split_.current.inFilterBar) return false;
    // While printing, the current cell is painted like the others, even with an editor open.
    if (!split_.Editing().Editor() || split_.Painter().IsPrinting()) return false;
    // An editor that formats its own values shows them only while it has the focus. A record view holds to that
    // whatever the fetch mode; a table only while it fetches as it paints.
    const bool holdsToFocus =
        grid.options.fetchMode == FetchMode::WhilePainting || split_.GetViewKind() != ViewKind::Normal;
    const bool formats = holdsToFocus && split_.Columns().GetFormatObject(position);
    return !formats || split_.HasFocus();
}

PaintedCell CellPainter::Describe(int position, int row, RowState state) {
    PaintedCell cell{.position = position, .row = row, .state = state, .underEditor = IsEditorCell(position, row)};
    // An uncached value is loaded through the edit session first, because the display text is
    // asked for right after this.
    if (cell.underEditor && !split_.Values().IsCellCached(position, row))
        split_.Editing().LoadEditorText(position, row);
    cell.value = split_.Values().GetCellDisplayText(position, row);
    // The add-new row shows no text, whatever the lookup above has answered.
    if (state.addNew) cell.value = CellText::FromText("");
    cell.rect = split_.Geometry().GetCellRect(position, row);
    cell.textRect = split_.Geometry().GetCellTextRect(position, row, false);
    return cell;
}

// Stops at the first step that settles the cell: the owner drew it, it is out of the viewport or
// hidden, it is blank, the owner's view covers it, or the editor shows the contents.
void CellPainter::PaintCell(const PaintedCell& cell) {
    if (RequestOwnerDraw(cell)) return;
    const int position = cell.position;
    const Viewport& viewport = split_.viewport;
    if (!viewport.HasColumn(position) || !viewport.HasRow(cell.row) || !split_.Columns().IsVisible(position)) return;
    const Standing standing = StandingOf(cell);
    if (cell.outlineFlags & outline::Blank) return PaintBlankCell(cell, standing);

    ComposeStyle(cell, standing);
    // The split may be gone once the style has been composed, so this is asked before its geometry
    // and columns are used again.
    if (split_.IsGone() || IsUnderExpandedView(cell)) return;
    // With erasing on, a cell under the editor gets no fill and no contents here, but its border,
    // thick divider and buttons are still drawn.
    const bool leftToEditor = cell.underEditor && !split_.OwnerGrid().view.noErase;
    // Merged cells are filled even where the colour matches the ground, since the last argument
    // overrides that shortcut.
    if (!DrawCellBorder(canvas_, style_, cell.rect) && !leftToEditor) FillCell(position, cell.rect, cell.IsMerged());
    FillThickDivider(split_, canvas_, position, cell.rect, style_.GetBackColor());
    const RECT inner = style_.DeflateByBorder(cell.rect);
    DrawButtons(cell, standing, inner);
    if (leftToEditor) return;

    const RECT textRect = DrawGroupGlyph(cell, inner);
    if (IsLeftToEditor(cell, standing)) return;
    const bool hasChoices = DrawChoices(cell, standing, inner, textRect);
    if (!hasChoices) DrawValue(cell, standing, inner, textRect);
    MarkCurrentCell(cell, standing, inner, hasChoices || cell.value.IsPicture());
}

bool CellPainter::RequestOwnerDraw(const PaintedCell& cell) {
    if (!split_.Columns().IsOwnerDraw(cell.position)) return false;
    // The canvas lets go of what it has selected before the DC is saved, so the owner starts
    // without it and the restore does not bring it back.
    canvas_.Deselect();
    const SavedDC saved{canvas_.Dc()};
    const OwnerDrawRequest request{canvas_.Dc(), cell.row, split_.Number(),
                                   split_.Columns().GetColumnNumber(cell.position), cell.rect};
    // What the owner has drawn before declining is painted over, so the ground can no longer be counted on.
    groundColor.reset();
    // A true answer means that the owner has drawn the cell, and PaintCell then adds nothing to
    // it.
    return split_.OwnerGrid().OwnWindow().Send(msg::DrawCell, request);
}

CellPainter::Standing CellPainter::StandingOf(const PaintedCell& cell) const {
    // While the filter bar is current, no data row counts as the current one, though the grid
    // still has a current row.
    const int currentRow = split_.current.inFilterBar ? rows::FilterBar : split_.OwnerGrid().currentRow;
    // A merged cell carries the number of its last row. One with firstMergedRow 3 and row 7 spans
    // current row 5, although it is not itself in the current row.
    Standing standing{
        .column = split_.Columns().GetCellFlags(cell.position),
        .inCurrentColumn = split_.Styler().IsCurrentColumn(cell.position),
        .inCurrentRow = cell.row == currentRow,
        .spansCurrentRow = cell.IsMerged() && currentRow >= cell.firstMergedRow && currentRow <= cell.row};
    if (split_.current.buttonPressed) {
        const CellAddress held = split_.Mouse().pressedCell;
        // A default address in pressedCell means that no particular cell was named, and the press
        // then belongs to the current cell. Otherwise just the named cell looks pressed.
        standing.pressed =
            held == CellAddress{} ? standing.HoldsCurrent() : held == CellAddress{cell.position, cell.row};
    }
    return standing;
}

/// Merged cells stay out of the marquee, except for a collapsed group, which is one row.
bool CellPainter::ShowsRowMarker(const PaintedCell& cell) const {
    return !cell.IsMerged() || (split_.OwnerGrid().groupLevelMax != 0 && !(cell.outlineFlags & outline::Expanded));
}

void CellPainter::ComposeStyle(const PaintedCell& cell, const Standing& standing) {
    const Grid& grid = split_.OwnerGrid();
    CellStyler& styler = split_.Styler();
    const bool inSelectedColumn = standing.column.selected;
    // For a merged cell, one selected row among those that it covers is enough.
    const bool inSelectedRow = cell.IsMerged() ? cell.anyRowSelected : cell.state.selected;
    const bool selectsRange = split_.Range().exists || grid.rangeSelectSplit;
    // With a range, a cell must lie in both a selected column and a selected row. If column 2 and
    // row 5 are selected, just their crossing shows it; without a range, all of column 2 and all
    // of row 5 do.
    const bool selected = selectsRange ? inSelectedColumn && inSelectedRow : inSelectedColumn || inSelectedRow;

    CellCircumstances circumstances{
        // A check box shows that its row is selected.
        .showsSelection = selected && (inSelectedColumn || !grid.options.checkBoxSelectors),
        .highlighted = standing.inCurrentRow && ShowsRowMarker(cell) && styler.HighlightsCurrentRow(cell.position)};
    // A push button keeps its face, on which the text of a highlighted cell could not be read.
    if (standing.column.pushButtonCells && (standing.column.buttonAlways || standing.HoldsCurrent()))
        circumstances = {};
    // The conditions are worked out just for columns that need them; for others the flags keep
    // their default.
    const bool stylesEachCell = styler.StylesEachCell(cell.position);
    if (stylesEachCell || standing.column.hasMark) {
        circumstances.conditionFlags =
            styler.ConditionFlags(cell.position, cell.row, standing.inCurrentRow && !cell.IsMerged(), selected);
    }
    if (circumstances.conditionFlags & cell_condition::MarkedCell) {
        circumstances.markColor = split_.Columns().GetGridColumnAt(cell.position).markValue;
    }
    styler.Compose(style_, cell.position, cell.row, circumstances, cell.value);

    // Nothing here clears this flag again, so one styled cell also affects the test below for
    // cells painted later.
    if (stylesEachCell) split_.Painter().styledCells = true;
    // Painting the current cell thus has an effect beyond the screen: its lock is taken from the
    // style just composed, which may differ from cell to cell. A push button counts as locked in
    // any case.
    if (split_.Painter().styledCells && standing.IsCurrent()) {
        split_.current.locked = style_.GetFlag(style_mask::Locked) || standing.column.pushButtonCells;
    }
}

void CellPainter::PaintBlankCell(const PaintedCell& cell, const Standing& standing) {
    canvas_.Fill(cell.rect, split_.OwnerGrid().colors.deadArea);
    const MarqueeKind marquee = split_.options.marquee;
    // A blank cell shows no contents, but the current one still gets a focus rectangle unless the
    // marquee is off or belongs to the whole dotted row.
    if (standing.IsCurrent() && marquee != MarqueeKind::None && marquee != MarqueeKind::DottedRow) {
        canvas_.DrawFocus(cell.rect);
    }
}

void CellPainter::FillCell(int position, const RECT& rect, bool always) {
    const std::uint32_t color = style_.GetBackColor();
    // The colour already lies under the cell, so there is nothing to do. An empty groundColor
    // equals no colour and turns this shortcut off.
    if (!always && color == groundColor) return;
    // Erasing has laid the owner's brush over the column's colour. It may be a pattern, which a fill would hide.
    const bool erased = !split_.OwnerGrid().view.noErase && split_.GetViewKind() == ViewKind::Normal &&
                        ResolveColor(color) == GetBkColor(canvas_.Dc()) &&
                        color == split_.Columns().GetStyle(position).GetBackColor();
    if (always || !erased) canvas_.Fill(rect, color);
}

/// The buttons that go under the cell's contents.
void CellPainter::DrawButtons(const PaintedCell& cell, const Standing& standing, const RECT& inner) {
    const ColumnFlags& column = standing.column;
    if (!column.dropDownButton && !column.pushButtonCells) return;
    const bool hotTracking = split_.OwnerGrid().view.hotTracking;
    // The cases below take the button as up unless the cell is pressed; hot tracking may change
    // that for columns that show their buttons on every row.
    CellButton button{cell.position, cell.row, inner, !standing.pressed};

    if (column.pushButtonCells && (standing.pressed || standing.HoldsCurrent())) {
        (hotTracking && standing.pressed ? DrawSunkenButtonFace : DrawCellButton)(split_, canvas_, button);
    } else if (cell.underEditor && standing.IsCurrent()) {
        // The back colour goes behind the button just where the column shows it on every row, to
        // match the neighbouring cells.
        button.fill = column.buttonAlways;
        DrawCellButton(split_, canvas_, button);
    } else if (column.buttonAlways) {
        // Under hot tracking, a button stands out just in the current cell or under the pointer;
        // the rest are drawn flat.
        if (hotTracking) button.up = standing.IsCurrent() || split_.hotCell == CellAddress{cell.position, cell.row};
        button.fill = true;
        DrawCellButton(split_, canvas_, button);
    }
}

// This matters just when erasing is off: with erasing on, PaintCell has returned for a cell under
// the editor before it asks. Pictures, lists, check boxes and radio buttons do not count as plain
// text and are drawn, unless the column is editAlways and the cell is current.
bool CellPainter::IsLeftToEditor(const PaintedCell& cell, const Standing& standing) const {
    if (!cell.underEditor) return false;
    const ColumnFlags& column = standing.column;
    const bool plainText =
        !column.hasValueItemLayout && !column.hasCheckBox && !cell.value.IsPicture() && !cell.value.IsList();
    return (column.editAlways && standing.IsCurrent()) || (plainText && column.pushButtonCells);
}

/// Answers the rectangle that is left for the text.
RECT CellPainter::DrawGroupGlyph(const PaintedCell& cell, const RECT& inner) {
    RECT textRect = style_.DeflateByBorder(cell.textRect);
    if (!(cell.outlineFlags & (outline::ExpandGlyph | outline::CollapseGlyph))) return textRect;

    const Grid& grid = split_.OwnerGrid();
    // The owner's view can be open in another split. The glyph here then offers to expand, even
    // for a row that the flags call expanded.
    const bool opensElsewhere = grid.expand.object && grid.expand.split != &split_;
    const bool expanded = !(cell.outlineFlags & outline::ExpandGlyph) && !opensElsewhere;
    int x = inner.left;
    if (split_.IsRightToLeft()) {
        // With inner from 10 to 110, the glyph starts at 110 - 14 = 96; in a cell narrower than
        // the glyph, it starts at the left edge.
        x = std::max<int>(inner.right - GroupGlyphWidth, inner.left);
        // The text gives up the indent just as far as its rectangle does not already keep clear of
        // it.
        textRect.right = std::min<LONG>(textRect.right, inner.right - SplitGeometry::GroupIndent);
    } else {
        textRect.left = std::max<LONG>(textRect.left, inner.left + SplitGeometry::GroupIndent);
    }
    TintedBitmap& glyph = expanded ? grid.Images().collapseGlyph : grid.Images().expandGlyph;
    glyph.Image().Draw(canvas_.Dc(), {x, inner.top, inner.right, inner.bottom}, BitmapDrawMode::Copy, true);
    // The connector starts from the glyph just drawn, and its fill covers the whole area of the
    // view. The cells that lie wholly in that area are skipped by IsUnderExpandedView, so they do
    // not paint over it.
    if (IsExpandedViewOpen() && cell.position == split_.viewport.leftColumn && cell.row == grid.currentRow) {
        DrawExpandConnector(cell.rect);
    }
    return textRect;
}

bool CellPainter::IsExpandedViewOpen() const { return split_.HasExpandObject() && split_.OwnerGrid().expand.open; }

/// The owner's view lies over the cells that it covers wholly: the first ones of the rows below the current one, and
/// with MultipleLines those that open a line.
bool CellPainter::IsUnderExpandedView(const PaintedCell& cell) const {
    if (!IsExpandedViewOpen()) return false;
    const Grid& grid = split_.OwnerGrid();
    const bool belowFirst = cell.position == split_.viewport.leftColumn && cell.row != grid.currentRow;
    if (!belowFirst && !(split_.IsMultipleLines() && split_.Geometry().StartsLine(cell.position))) return false;
    const RECT& view = grid.expand.area;
    // A cell that reaches even one pixel out of the view is painted as usual.
    return cell.rect.left >= view.left && cell.rect.top >= view.top && cell.rect.right <= view.right &&
           cell.rect.bottom <= view.bottom;
}

/// Clears the room of the owner's view, and leads a line from the current row's glyph down into it.
void CellPainter::DrawExpandConnector(const RECT& rect) {
    const Grid& grid = split_.OwnerGrid();
    RECT view = grid.expand.area;
    // The view's area may reach below the last row of data; the fill stops where the empty rows
    // begin.
    if (const auto emptyRows = split_.Geometry().GetEmptyRowsRect(false))
        view.bottom = std::min(view.bottom, emptyRows->top);
    canvas_.Fill(view, style_.GetBackColor());

    // The line leaves the glyph, 13 pixels square, from its middle.
    constexpr int GlyphMiddle = 6;
    const RECT inner = style_.DeflateByBorder(rect);
    const bool rightToLeft = split_.IsRightToLeft();
    // From right to left, the line stands 14 - 6 = 8 pixels inside the right edge, which is the
    // middle of the glyph placed there.
    const int x = rightToLeft ? inner.right - GroupGlyphWidth + GlyphMiddle : inner.left + GlyphMiddle;
    const int top = rect.top + GlyphMiddle + 1;
    // For a cell whose top is 100 and a row pitch of 20, the line runs down from 107 to 107 + 20 +
    // 7 = 134, then turns towards the cell's far edge.
    const int bottom = top + split_.metrics.rowPitch + GlyphMiddle + 1;
    DrawLines(canvas_.Dc(), canvas_.Gdi(), grid.Images().collapseGlyph.Color(),
              {{x, top}, {x, bottom}, {rightToLeft ? inner.left : inner.right, bottom}});
}

/// False for a column that has neither radio buttons nor check boxes.
bool CellPainter::DrawChoices(const PaintedCell& cell, const Standing& standing, const RECT& inner, RECT textRect) {
    const ColumnFlags& column = standing.column;
    if (!column.hasValueItemLayout && !column.hasCheckBox) return false;
    SplitColumnList& columns = split_.Columns();
    if (column.ownerInsets) {
        // The cached extents count from the first visible row: with row 10 at the top, row 12
        // reads entry 2.
        const int index = cell.row - split_.viewport.firstVisibleRow;
        textRect = split_.Geometry().WithinInsets(textRect, columns.GetAt(cell.position).cache.GetExtent(index));
    }

    // A layout of value items wins over a check box where a column has both. The answer is true in
    // either case, so the value is not drawn as text as well.
    if (const auto buttons = columns.GetValueItemLayout(cell.position)) {
        buttons->Draw(canvas_, textRect, inner, cell.value, style_);
    } else if (const auto checkBox = columns.GetCheckBoxHelper(cell.position)) {
        checkBox->Draw(canvas_, textRect, inner, cell.value, style_);
        // The width reported is that of the whole cell. With a cell 100 wide and a text rectangle
        // of 92, it is the glyph, one pixel and the 8 pixels around the text.
        split_.Painter().TrackWidestText(cell.position, cell.row,
                                         ChoiceGlyphSize + 1 + Width(cell.rect) - Width(cell.textRect));
    }
    return true;
}

void CellPainter::DrawValue(const PaintedCell& cell, const Standing& standing, const RECT& inner, RECT textRect) {
    // Under hot tracking, the text of a push button that is not current is shifted by a pixel too,
    // pressed or not.
    const bool sunken = standing.IsCurrent() ? standing.pressed : split_.OwnerGrid().view.hotTracking;
    if (standing.column.pushButtonCells && sunken) {
        ++textRect.left;
        ++textRect.top;
    }
    SplitPainter& painter = split_.Painter();
    CellContent content{.background = inner,
                        .area = textRect,
                        .rightToLeft = split_.IsRightToLeft(),
                        .generalAlignment = split_.Styler().GetGeneralAlignment(cell.position),
                        .wantsWidth = painter.tracksWidestText};
    SetShownValue(content, cell.value);
    if (content.picture && cell.value.IsList()) {
        // A list with a picture is treated as styled, even if the column does not style each cell.
        painter.styledCells = true;
        if (cell.underEditor && standing.column.editAlways) return;
    }
    const int width = DrawCellContent(canvas_, content, style_);
    // What surrounds the text is added back: contents 60 wide in a text rectangle of 90, within a
    // cell of 100, report 70.
    painter.TrackWidestText(cell.position, cell.row, width + Width(cell.rect) - Width(textRect));
}

/// `graphic` says that the cell shows a picture or choices.
void CellPainter::MarkCurrentCell(const PaintedCell& cell, const Standing& standing, const RECT& inner, bool graphic) {
    const ColumnFlags& column = standing.column;
    MarqueeKind marquee = cell.underEditor && column.editAlways ? MarqueeKind::None : split_.options.marquee;
    if (graphic) {
        // A cell with a picture or choices gets at least a dotted rectangle, so that the current
        // one can be told apart even with the marquee off.
        if (marquee == MarqueeKind::None) marquee = MarqueeKind::DottedCell;
        split_.Painter().styledCells = true;
        if (standing.IsCurrent()) split_.Painter().currentCellIsGraphic = true;
    }

    // The focus rectangle lies within the button's edge and takes the place of the marquee,
    // whatever kind is set.
    if (column.pushButtonCells && standing.HoldsCurrent()) {
        return canvas_.DrawFocus({inner.left + 1, inner.top + 1, inner.right - 2, inner.bottom - 2});
    }
    // A merged cell is marked when the current row is among its rows, whichever column is current.
    // While a range exists, no marquee is drawn.
    if (marquee != MarqueeKind::None && (standing.IsCurrent() || standing.spansCurrentRow) && !split_.Range().exists) {
        const bool besideButton = column.dropDownButton && (cell.underEditor || column.buttonAlways);
        // The marquee stops short of a drop-down button that is already on the cell.
        const int button = besideButton ? split_.Columns().GetButtonBitmap(cell.position, false).DrawnSize().cx : 0;
        DrawCellFocus(cell, split_.Geometry().Trimmed(inner, 0, button), marquee);
    }
    // This comes after the contents, so the button lies over them. For a current cell without the
    // editor, in a column that does not show its buttons on every row, this is where the button is
    // drawn at all.
    if (column.dropDownButton && standing.IsCurrent() && !column.editAlways) {
        const bool listOpen = split_.DropDown().IsDropDownVisible();
        DrawCellButton(split_, canvas_, {cell.position, cell.row, inner, !standing.pressed, listOpen});
    }
}

void CellPainter::DrawCellFocus(const PaintedCell& cell, const RECT& rect, MarqueeKind marquee) {
    // The editor's cell gets no solid frame, but the frame of a raised row still passes through
    // it.
    const bool framed = marquee == MarqueeKind::RaisedRow || (marquee == MarqueeKind::SolidCell && !cell.underEditor);
    if (framed && ShowsRowMarker(cell)) DrawMarkerFrame(canvas_, rect, marquee, style_);
    if (cell.underEditor) return;

    const bool rowIsDotted = marquee == MarqueeKind::DottedRow || split_.OwnerGrid().view.rowFocusRect;
    // A cell that stays out of the row's marker, such as a merged one, gets a dotted rectangle of
    // its own instead, unless the row is dotted as a whole.
    if (marquee == MarqueeKind::DottedCell || (!ShowsRowMarker(cell) && !rowIsDotted)) canvas_.DrawFocus(rect);
}

void CellPainter::PaintEmptyRowCell(int position, int row) {
    const Grid& grid = split_.OwnerGrid();
    // With erasing on, empty rows are left as the erasing made them.
    if (!grid.view.noErase) return;
    const RECT rect = split_.Geometry().GetCellRect(position, row);
    // When empty rows are not to be shown, the cell gets the split's background in place of the
    // column's colour, dividers and buttons.
    if (grid.view.noEmptyRows) {
        if (const HBRUSH brush = split_.GetBackgroundBrush(canvas_.Dc())) FillRect(canvas_.Dc(), &rect, brush);
        return;
    }

    const ColumnFlags column = split_.Columns().GetCellFlags(position);
    style_.Assign(split_.Columns().GetStyle(position));
    // The merges go from the general to the particular: the column's style, the alternating row's,
    // then the grid's and the split's selected styles. Changing the order can change which setting
    // wins.
    if (split_.options.alternatingRowStyle) style_.MergeFromWithNamed(split_.Styler().AlternatingStyle(row), false);
    if (column.selected) {
        style_.MergeFromWithNamed(grid.Styles().selected, false);
        style_.MergeFromWithNamed(split_.Styles().selected, false);
    }
    FillCell(position, rect, false);
    FillThickDivider(split_, canvas_, position, rect, style_.GetBackColor());
    // Buttons that a column shows on every row are on the empty rows too, where the data rows put them.
    if ((column.dropDownButton || column.pushButtonCells) && column.buttonAlways) {
        const RECT inner = style_.DeflateByBorder(rect);
        DrawCellButton(split_, canvas_, {.position = position, .row = row, .cell = inner, .fill = true});
    }

    const RECT textRect = style_.DeflateByBorder(split_.Geometry().GetCellTextRect(position, row, false));
    const CellContent content{
        .background = rect, .area = textRect, .generalAlignment = split_.Styler().GetGeneralAlignment(position)};
    const int width = DrawCellContent(canvas_, content, style_);
    // Where nothing was drawn, no width is reported; otherwise the margins alone would count as a
    // widest text.
    if (width > 0) split_.Painter().TrackWidestText(position, row, width + Width(rect) - Width(textRect));
}

// A raised row's frame takes the style's text colour as its first colour and black as its second;
// other kinds are black in both.
void DrawMarkerFrame(Canvas& canvas, const RECT& rect, MarqueeKind marquee, const GridStyle& style) {
    canvas.Frame(rect, marquee == MarqueeKind::RaisedRow ? style.GetForeColor() : Black, Black);
}

}  // namespace vtl
