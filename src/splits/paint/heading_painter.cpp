/*
 * Draws column headings and footers, each as a filled background, then its text, then one kind of
 * edge. Both forms of PaintHeaderCell and PaintGroupHeaders build a Heading and hand it to Paint,
 * which works out whether it is hot, raised or sunken, adjusts its rectangles and picks the edge.
 * The cell under the pointer is read once, at construction, while the sunken cells are read from
 * the split's mouse state at each call. Neighbouring headings share the divider between them, so
 * the edge code asks DividerOwners which column owns each side.
 */
#include "splits/paint/heading_painter.h"

#include "framework/win32/rect.h"
#include "grid/model/column_table.h"
#include "grid/paint/canvas.h"
#include "grid/paint/cell_content.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/mouse/split_mouse.h"
#include "splits/paint/dividers.h"
#include "splits/paint/range_frame.h"
#include "splits/paint/record_selectors.h"
#include "splits/paint/split_painter.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Applies before a card's colon is added, so the text on a card can have 255 characters.
constexpr std::size_t MaxHeadingLength = 254;
constexpr int GroupAreaTopMargin = 6;
/// How far a thick divider reaches beyond its first line.
constexpr int ThickDividerOverhang = 2;

ColumnPart PartOf(int band) { return band == rows::Footer ? ColumnPart::Footer : ColumnPart::Heading; }

}  // namespace

HeadingPainter::HeadingPainter(Split& split, Canvas& canvas)
    : split_(split), canvas_(canvas), hotCell_(split.Painter().CellUnderPointer()) {}

void HeadingPainter::PaintHeaderCell(int position, int band) {
    // Position 0 is no column, so the width of the record selectors decides whether it is shown.
    if (position == 0 ? split_.GetRecordSelectorWidth() == 0 : !split_.Columns().IsVisible(position)) return;
    const SplitGeometry& geometry = split_.Geometry();
    const RECT rect = geometry.GetCellRect(position, band);
    if (band == rows::Footer) {
        // The line above a footer also spans the column's own divider, so that it does not break
        // off between two footers. Position 0 adds no divider width.
        const int divider = position == 0 ? 0 : split_.Columns().GetDividerWidth(position);
        RECT withDivider = geometry.Trimmed(rect, 0, -divider);
        --withDivider.right;
        DrawLineAbove(canvas_.Dc(), canvas_.Gdi(), withDivider);
    }
    // The line above the footer is already drawn here, so the record selector gets it too. The
    // rest of this method is for real columns.
    if (position == 0) return PaintRecordSelector(split_, canvas_, band);

    Paint({position, band, rect, geometry.GetCellTextRect(position, band, true)});
    // Selection inverts finished pixels, so it has to follow Paint. Paint works on a copy of the
    // heading, so what is inverted is the cell alone, without the dividers that a raised frame
    // reaches into. While a cell range exists, selected columns are not inverted here.
    if (split_.Columns().IsSelected(position) && !split_.Range().exists) canvas_.Invert(rect);
}

void HeadingPainter::PaintHeaderCell(int position, const RECT& rect, const RECT& textRect) {
    Paint({position, rows::Heading, rect, textRect});
    if (split_.Columns().IsSelected(position) && !split_.Range().exists) canvas_.Invert(rect);
}

void HeadingPainter::Paint(Heading heading) {
    const int position = heading.position;
    const ViewOptions& view = split_.OwnerGrid().view;
    // The row is not compared with the heading's own band: the pointer over a column's heading
    // makes its footer hot as well, and the other way round.
    const bool hot = !view.cardView && hotCell_.position == position &&
                     (hotCell_.row == rows::Heading || hotCell_.row == rows::Footer);
    const bool raised = hot || (view.threeD && !view.cardView);
    const bool sunken = IsSunken(position, heading.band);
    // True for both bands of a column when either one is sunken. The text shifts by `sunken`
    // alone, while the edge is chosen with the help of `pressed`.
    const bool pressed = IsSunken(position, rows::Heading) || IsSunken(position, rows::Footer);

    // Kept because heading.rect may grow below, while DrawHeaderDivider must start from the cell's
    // true edge.
    const RECT cell = heading.rect;
    // Without its divider a heading takes the divider's first pixel too.
    if (!HasDivider(position, heading.band)) heading.rect = split_.Geometry().Trimmed(cell, 0, -1);
    if (raised) {
        // A raised heading covers the row divider below it as well as its share of the column
        // dividers beside it. Its text moves down a pixel to make room for the line along the top
        // of the frame.
        heading.rect.bottom += split_.GetRowDividerWidth();
        heading.rect = FrameOf(heading, view.threeD && !view.cardView);
        ++heading.textRect.top;
    }
    if (sunken) OffsetRect(&heading.textRect, 1, 1);
    DrawContent(heading);

    // A hot heading takes this branch even when it is sunken. One that is raised but not hot
    // leaves it when sunken, and gets the flat pressed edge instead. A heading on a card that is
    // neither hot nor pressed gets no edge at all.
    if (hot || (raised && !sunken)) {
        if (!view.hotTracking) return DrawHeaderFrame3D(heading);
        DrawEdge(canvas_.Dc(), &heading.rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else if (pressed) {
        DrawRightBottomEdge(canvas_.Dc(), canvas_.Gdi(), heading.rect);
    } else if (!view.cardView) {
        heading.rect = cell;
        DrawHeaderDivider(heading);
    }
}

/// Position 0, which stands for no column, has one.
bool HeadingPainter::HasDivider(int position, int band) const {
    const ColumnFlags& flags = split_.Columns().GetAt(position).flags;
    return band == rows::Footer ? flags.footDivider : flags.headDivider;
}

bool HeadingPainter::IsSunken(int position, int band) const {
    return position == (band == rows::Footer ? split_.Mouse().sunkenFooter : split_.Mouse().sunkenHeading);
}

bool HeadingPainter::EndsInThickDivider(int position) const {
    // Only the last visible column qualifies; a thick divider between two columns gets no special
    // treatment from the callers.
    return position == split_.viewport.lastVisibleColumn &&
           split_.Columns().GetEffective(position).dividerStyle == DividerStyle::Thick;
}

/// A divider belongs to the column before it in reading order. These are the owners of those on a column's two sides,
/// or 0 for the side of the record selectors.
HeadingPainter::Sides HeadingPainter::DividerOwners(int position) const {
    // A column before leftColumn is scrolled out and its divider is not on screen, so it counts as
    // 0. With leftColumn 4, position 4 gives {0, 4}, or {4, 0} from right to left, where a
    // column's own divider lies on its left.
    int previous = position > 1 ? split_.Columns().PrevVisible(position - 1) : 0;
    if (previous < split_.viewport.leftColumn) previous = 0;
    return split_.IsRightToLeft() ? Sides{position, previous} : Sides{previous, position};
}

/// Raised headings meet in the middle of the divider between them. On a 3-D grid the frame of the last column also
/// covers a thick divider's far line.
RECT HeadingPainter::FrameOf(const Heading& heading, bool threeD) const {
    // The halves are split so that they add up for odd widths. With a divider of 3 from x = 100 to
    // 103, the heading before it grows by 3 - 1 = 2 and ends at 102, and the one after it moves
    // back by 3 / 2 = 1 and starts at 102, so they touch without overlapping. Owner 0 adds
    // nothing.
    const auto widthOf = [this](int owner) { return owner == 0 ? 0 : split_.Columns().GetDividerWidth(owner); };
    const Sides owners = DividerOwners(heading.position);
    RECT frame = heading.rect;
    frame.left -= widthOf(owners.left) / 2;
    frame.right += widthOf(owners.right) - widthOf(owners.right) / 2;
    return threeD && EndsInThickDivider(heading.position) ? split_.Geometry().Trimmed(frame, 0, -1) : frame;
}

std::string HeadingPainter::TextOf(const Heading& heading) const {
    const SplitColumnList& columns = split_.Columns();
    const std::string& whole = heading.band == rows::Footer ? columns.GetGridColumn(heading.position).footerText
                                                            : columns.GetHeaderGridColumn(heading.position).caption;
    std::string text = whole.substr(0, MaxHeadingLength);
    if (split_.OwnerGrid().view.cardView) text += ':';
    return text;
}

void HeadingPainter::DrawContent(const Heading& heading) {
    const GridStyle& style = split_.Columns().GetStyle(heading.position, PartOf(heading.band));
    // The rectangle is the one that Paint may have widened, so the background also covers the
    // dividers that the frame takes in. The edges have to be drawn after this or they would be
    // lost.
    canvas_.Fill(heading.rect, style.GetBackColor());

    const std::string text = TextOf(heading);
    SplitPainter& painter = split_.Painter();
    const CellContent content{.background = heading.rect,
                              .area = heading.textRect,
                              .text = text,
                              .rightToLeft = split_.IsRightToLeft(),
                              .generalAlignment = split_.Styler().GetColumnAlignment(heading.position),
                              .wantsWidth = painter.tracksWidestText};
    const int width = DrawCellContent(canvas_, content, style);
    // The width is wanted just while the painter tracks the widest text. The inset is added so
    // that the figure reported allows for more than the bare text.
    if (width > 0) painter.TrackWidestText(heading.position, heading.band, width + SplitGeometry::TextInset);
}

// The fills overlap at the corners, so their order matters: black comes last and wins over
// highlight and shadow. For a frame {0, 0, 50, 20} with both dividers, highlight takes column 0
// and row 0, shadow column 48 and row 18, and black column 49 and row 19. A side without a divider
// gets strips of zero width, so that the two headings look joined there.
void HeadingPainter::DrawHeaderFrame3D(const Heading& heading) {
    constexpr std::uint32_t Highlight = SystemColor(COLOR_BTNHIGHLIGHT);
    constexpr std::uint32_t Shadow = SystemColor(COLOR_BTNSHADOW);
    const Sides owners = DividerOwners(heading.position);
    const int leftSide = HasDivider(owners.left, heading.band) ? 1 : 0;
    const int rightSide = HasDivider(owners.right, heading.band) ? 1 : 0;
    const auto [left, top, right, bottom] = heading.rect;

    canvas_.Fill({left, top, left + leftSide, bottom}, Highlight);
    canvas_.Fill({left, top, right, top + 1}, Highlight);
    canvas_.Fill({right - 2, top, right - 2 + rightSide, bottom - 1}, Shadow);
    canvas_.Fill({left + leftSide, bottom - 2, right, bottom - 1}, Shadow);
    canvas_.Fill({right - rightSide, top, right, bottom}, Black);
    canvas_.Fill({left, bottom - 1, right, bottom}, Black);
}

void HeadingPainter::DrawHeaderDivider(const Heading& heading) {
    const int position = heading.position;
    const GridStyle& style = split_.Columns().GetStyle(position, PartOf(heading.band));
    // The thick divider's background goes down first, since the lines that follow are drawn on top
    // of it.
    FillThickDivider(split_, canvas_, position, heading.rect, style.GetBackColor());
    // Comes before the test of the column's own divider, because the hot tracking edge also has a
    // side that belongs to the previous column.
    if (split_.OwnerGrid().view.hotTracking) return DrawHotTrackingDivider(heading);
    if (!HasDivider(position, heading.band)) return;

    // Without a row divider, the pixels below a heading are the first row's.
    RECT cell = heading.rect;
    // Taken before cell.bottom moves down over the row divider. It is one pixel high at most, and
    // empty when the row divider has no width.
    const RECT below{cell.left, cell.bottom, cell.right, cell.bottom + std::min(split_.GetRowDividerWidth(), 1)};
    cell.bottom += split_.GetRowDividerWidth();
    DrawColumnDivider(split_, canvas_, position, cell);
    if (const auto color = ColumnLineColor(split_, position)) canvas_.Fill(below, *color);
}

void HeadingPainter::DrawHotTrackingDivider(const Heading& heading) {
    const Sides owners = DividerOwners(heading.position);
    const UINT sides =
        (HasDivider(owners.left, heading.band) ? BF_LEFT : 0) | (HasDivider(owners.right, heading.band) ? BF_RIGHT : 0);
    // DrawEdge leaves the rectangle as it is without BF_ADJUST, so the two widenings add up: the
    // first edge ends 1 pixel beyond the heading, the second 1 + 2 = 3 pixels, on the far line of
    // the thick divider.
    RECT rect = split_.Geometry().Trimmed(heading.rect, 0, -1);
    DrawEdge(canvas_.Dc(), &rect, BDR_RAISEDINNER, sides);
    if (!EndsInThickDivider(heading.position)) return;
    rect = split_.Geometry().Trimmed(rect, 0, -ThickDividerOverhang);
    DrawEdge(canvas_.Dc(), &rect, BDR_RAISEDINNER, sides);
}

void HeadingPainter::PaintGroupHeaders() {
    const SplitGeometry& geometry = split_.Geometry();
    SplitColumnList& columns = split_.Columns();
    const RECT& area = split_.OwnerGrid().metrics.groupArea;
    // Forward gives the step its direction, so that adding it moves on in reading order whichever
    // way the split reads.
    const int step = GetSystemMetrics(SM_CXSIZE) / 2 * geometry.Forward();

    POINT at{geometry.NearEdge(area) + step, area.top + GroupAreaTopMargin};
    std::optional<RECT> previous;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        GridColumn* column = columns.FindGridColumn(position);
        if (!column || !column->grouped) continue;
        const int width = columns.GetInnerWidth(position);
        const int height = Height(geometry.GetCellRect(position, rows::Heading));
        // `at` is the corner where reading starts, which is the right one from right to left: with
        // at.x 300 and a width of 80 the heading spans 220 to 300.
        const int left = split_.IsRightToLeft() ? at.x - width : at.x;
        const RECT rect{left, at.y, left + width, at.y + height};
        // Painting also stores the layout in the column, so these rectangles are as recent as the
        // last call. Columns skipped above keep what they had.
        column->groupHeadingRect = rect;
        column->groupTextRect = {left + SplitGeometry::TextInset, rect.top,
                                 rect.right - split_.metrics.averageCharWidth / 2, rect.bottom};

        // Drawn before the heading that it leads to, so that a raised frame reaching out to the
        // left or right covers the end of the line.
        if (previous) DrawConnector(*previous, rect, step);
        Paint({position, rows::Heading, rect, column->groupTextRect});
        previous = rect;
        // Each heading starts half a height below the one before: at a height of 20, tops of 6, 16
        // and 26.
        at = {geometry.FarEdge(rect) + step, at.y + height / 2};
    }
}

void HeadingPainter::DrawConnector(const RECT& from, const RECT& to, int indent) {
    const SplitGeometry& geometry = split_.Geometry();
    // The next heading starts one step past the far edge of this one, so the corner lies one step
    // inside that edge. With a height of 20 and tops of 6 and 16, the line drops from 26 to 16 +
    // 20 - 21 / 4 = 31 and then runs across to the next heading.
    const int x = geometry.FarEdge(from) - indent;
    const int y = to.top + Height(from) - (Height(from) + 1) / 4;
    DrawLines(canvas_.Dc(), canvas_.Gdi(), Black, {{x, from.bottom}, {x, y}, {geometry.NearEdge(to), y}});
}

}  // namespace vtl
