// The owner's view that unfolds under the current row: what the cells, the dividers and the glyphs leave to it.

#include <doctest.h>

#include "framework/graphics/device_context.h"
#include "framework/win32/rect.h"
#include "grid/api/external_editor.h"
#include "grid/model/split_set.h"
#include "grid/paint/canvas.h"
#include "grid/window/grid.h"
#include "splits/cells/cell_styler.h"
#include "splits/grouping/group_outline.h"
#include "splits/layout/split_geometry.h"
#include "splits/paint/cell_painter.h"
#include "splits/paint/dividers.h"
#include "splits/paint/paint_fixture.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

using namespace vtl;
using namespace vtl::test;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Plus = RGB(0, 160, 0);
constexpr COLORREF Minus = RGB(0, 0, 200);
constexpr SIZE Size{400, 300};
// With the current row at 2, the view covers rows 3 to 5, and row 6 is the first one below it.
constexpr int Current = 2;

struct Panel final : ExpandObject {
    void Collapse() override { ++collapses; }
    int collapses = 0;
};

/// A grid whose owner has a view open under the current row, over the first cells of the three rows below it.
struct ExpandFixture : PaintFixture {
    ExpandFixture() : PaintFixture({.rows = 40, .columns = 4, .size = Size}) {
        Send(msg::SetRowDividerStyle, DividerStyle::Line);
        Send(msg::SetExpandGlyphColor, Plus);
        Send(msg::SetCollapseGlyphColor, Minus);
        Send(msg::SetCurrentCell, 2, Current);
        Send(msg::SetExpandObject, &panel);
        Pump();
        // Opening comes last, as it copies cell rectangles that the settings above may move, and
        // because setting an expand object closes a view that is open.
        Open();
    }
    // The panel is a member, so it is destroyed before the base fixture. Clearing the pointer
    // directly keeps the grid from reaching a dead panel during teardown, and doesn't call
    // Collapse.
    ~ExpandFixture() override { grid.expand.object = nullptr; }

    /// The view's room follows the cells, wherever they are.
    void Open() {
        const SplitGeometry& geometry = split.Geometry();
        const RECT first = geometry.GetCellRect(Left(), Current + 1);
        const RECT last = geometry.GetCellRect(Left(), Current + 3);
        grid.expand.area = {first.left, first.top, first.right, last.bottom + split.GetRowDividerWidth()};
        grid.expand.split = &split;
        grid.expand.open = true;
    }

    /// Switches on a setting that moves the cells, and the view's room with them.
    template <class Message>
    void SwitchOn(Message setting, bool on) {
        if (!on) return;
        Send(setting, true);
        // Pending messages run before the rectangles are read again, or the room could be taken
        // from the old layout. With the setting off, the room from the constructor still holds.
        Pump();
        Open();
    }

    int Left() const { return split.viewport.leftColumn; }

    /// What these cells look like on a red surface, painted one by one as a paint of the split would.
    Screenshot PaintCells(std::initializer_list<CellAddress> addresses) {
        return OnSurface([&](Canvas& canvas) {
            CellPainter cells{split, canvas};
            for (const auto [position, row] : addresses) {
                PaintedCell cell = cells.Describe(position, row, split.Styler().GetRowState(row));
                split.Outline().IsGroupExpanded(row, position, cell.outlineFlags);
                cells.PaintCell(cell);
            }
        });
    }

    Screenshot PaintDividers() {
        return OnSurface([&](Canvas& canvas) { DividerPainter{split, canvas, false}.DrawDividers(1, 8); });
    }

    // The surface starts out red, a colour that no setting here uses, so a pixel that is still red
    // afterwards was not painted.
    Screenshot OnSurface(const std::function<void(Canvas&)>& paint) {
        // The bitmap is made compatible with the screen's context. One made from a fresh memory
        // context would be monochrome, and the colours could not be told apart.
        const BitmapDC surface{nullptr,
                               GdiObject<HBITMAP>{CreateCompatibleBitmap(WindowDC{nullptr}.Get(), Size.cx, Size.cy)}};
        const RECT all{0, 0, Size.cx, Size.cy};
        FillRect(surface.Get(), &all, GdiObject<HBRUSH>{CreateSolidBrush(Red)}.Get());
        split.PrepareDC(surface.Get());
        {
            Canvas canvas{surface.Get(), grid};
            paint(canvas);
        }
        return Screenshot{surface.Get(), Size};
    }

    // The order of these members matters: the split is looked up through the grid reference, so
    // the grid must be bound first. All three are ready when the constructor's body runs.
    Panel panel;
    Grid& grid = Engine();
    Split& split = grid.CurrentSplit();
};

// The right and bottom edges are left out, as Windows rectangles have it, so a rectangle 1 wide
// and 20 high yields at most 20, and an empty one yields 0.
int CountIn(const Screenshot& shot, const RECT& rect, COLORREF color) {
    int count = 0;
    for (POINT at{rect.left, rect.top}; at.y < rect.bottom; ++at.y) {
        for (at.x = rect.left; at.x < rect.right; ++at.x) count += shot.At(at) == color;
    }
    return count;
}

}  // namespace

TEST_CASE("the first cells below the current row are left to the open view, and painted once it closes") {
    ExpandFixture f;
    const SplitGeometry& geometry = f.split.Geometry();
    const int left = f.Left();
    const auto paint = [&] {
        // In the first column these are the view's first row, its last row and the row just below
        // it. The fourth cell lies beside the view, in its first row but in the next column.
        return f.PaintCells({{left, Current + 1}, {left, Current + 3}, {left, Current + 4}, {left + 1, Current + 1}});
    };
    // True only if every pixel is still red, so a single painted pixel is enough to make it false.
    const auto untouched = [&](const Screenshot& shot, int position, int row) {
        const RECT cell = geometry.GetCellRect(position, row);
        return CountIn(shot, cell, Red) == Width(cell) * Height(cell);
    };

    const Screenshot open = paint();
    CHECK(untouched(open, left, Current + 1));
    CHECK(untouched(open, left, Current + 3));
    CHECK_FALSE(untouched(open, left, Current + 4));
    CHECK_FALSE(untouched(open, left + 1, Current + 1));

    // Only the flag changes while the area keeps its rectangle, which shows that the flag alone
    // decides whether the cells are left out.
    f.grid.expand.open = false;
    const Screenshot closed = paint();
    CHECK_FALSE(untouched(closed, left, Current + 1));
    CHECK_FALSE(untouched(closed, left, Current + 3));
}

TEST_CASE("the current row's first cell clears the view's room and leads a line from its glyph down into it") {
    // Each pass builds a new fixture, so the mirrored layout starts from the same state as the
    // other.
    for (const bool mirrored : {false, true}) {
        CAPTURE(mirrored);
        ExpandFixture f;
        f.SwitchOn(msg::SetRightToLeft, mirrored);
        const SplitGeometry& geometry = f.split.Geometry();
        const RECT cell = geometry.GetCellRect(f.Left(), Current);
        const Screenshot shot = f.PaintCells({{f.Left(), Current}});

        // No border: the area that the line runs in is the cell itself.
        const int x = mirrored ? cell.right - 8 : cell.left + 6;
        // The line starts 7 pixels down the current cell and turns 14 pixels below the next row's
        // top. With a cell at 40 and a pitch of 20 it would run from 47 to 74, where the next row
        // starts at 60.
        const int top = cell.top + 7;
        const int bottom = top + f.split.metrics.rowPitch + 7;
        // This rectangle ends just above the row of pixels that the horizontal part takes, so the
        // corner belongs to the horizontal part alone.
        const RECT down{x, top, x + 1, bottom};
        const RECT across =
            mirrored ? RECT{cell.left + 1, bottom, x + 1, bottom + 1} : RECT{x, bottom, cell.right, bottom + 1};
        CHECK(CountIn(shot, down, Minus) == Height(down));
        CHECK(CountIn(shot, across, Minus) == Width(across));
        CHECK(shot.At({x, bottom + 1}) != Minus);
        // This point is one pixel above the cell, since top is 7 pixels inside it: the line must
        // not reach up into the row before.
        CHECK(shot.At({x, top - 8}) != Minus);

        // The rest of the room has the cell's own back colour.
        const COLORREF ground = shot.At({geometry.FarEdge(cell) - 3 * geometry.Forward(), cell.top + 2});
        const RECT& view = f.grid.expand.area;
        // Starts 2 pixels past the vertical part and 2 below the horizontal one, which leaves an
        // area that only the background should fill.
        const RECT beside = mirrored ? RECT{view.left, bottom + 2, x - 2, view.bottom}
                                     : RECT{x + 2, bottom + 2, view.right, view.bottom};
        CHECK(ground != Red);
        CHECK(CountIn(shot, beside, ground) == Width(beside) * Height(beside));
        // Just the current row's cell was painted, so the absence of red shows that this one cell
        // fills the whole room, lines included.
        CHECK(CountIn(shot, {view.left, view.top, view.right, view.bottom}, Red) == 0);

        f.grid.expand.open = false;
        const Screenshot closed = f.PaintCells({{f.Left(), Current}});
        // Fewer rather than none, because the glyph in the current row may still put some of its
        // own pixels on this path. The part below the row must be gone, as the next check shows
        // the room all red.
        CHECK(CountIn(closed, down, Minus) < Height(down));
        CHECK(CountIn(closed, view, Red) == Width(view) * Height(view));
    }
}

TEST_CASE("the current row shows the minus box only when the view hangs from its own split") {
    ExpandFixture f;
    const RECT current = f.split.Geometry().GetCellRect(f.Left(), Current);
    // Only 6 pixels high, since the line into the view starts 7 pixels down in the same colour and
    // would otherwise be counted as part of the box.
    const RECT glyph{current.left, current.top, current.left + 13, current.top + 6};
    const RECT below = f.split.Geometry().GetCellRect(f.Left(), Current + 4);
    const RECT belowGlyph{below.left, below.top, below.left + 13, below.top + 13};

    Screenshot shot = f.PaintCells({{f.Left(), Current}, {f.Left(), Current + 4}});
    CHECK(CountIn(shot, glyph, Minus) > 0);
    CHECK(CountIn(shot, glyph, Plus) == 0);
    CHECK(CountIn(shot, belowGlyph, Plus) > 0);

    // The fixture's split reference is used again after this insertion, so adding a split must not
    // move the existing ones in memory.
    Split& other = f.grid.Splits().InsertClone(1);
    f.grid.expand.split = &other;
    shot = f.PaintCells({{f.Left(), Current}});
    CHECK(CountIn(shot, glyph, Plus) > 0);
    CHECK(CountIn(shot, glyph, Minus) == 0);
}

TEST_CASE("lines between rows stay out of the open view: whole ones without MultipleLines, the part over it with") {
    for (const bool multipleLines : {false, true}) {
        CAPTURE(multipleLines);
        ExpandFixture f;
        f.SwitchOn(msg::SetMultipleLines, multipleLines);
        const SplitGeometry& geometry = f.split.Geometry();
        const auto onLine = [&](const Screenshot& shot, int position, int row) {
            const RECT cell = geometry.GetCellRect(position, row);
            // One pixel in the middle of the cell's width, on the row's bottom edge where its
            // divider is drawn. Red means that no divider was drawn there.
            return shot.At({(cell.left + cell.right) / 2, geometry.GetRowBottom(row)});
        };

        const Screenshot open = f.PaintDividers();
        CHECK(onLine(open, f.Left(), Current + 1) == Red);
        // This column is outside the view. With MultipleLines only the stretch over the view is
        // left out, so the line shows here; without it the row's whole line is missing.
        CHECK(onLine(open, f.Left() + 2, Current + 1) == (multipleLines ? Grey : Red));
        CHECK(onLine(open, f.Left(), Current + 5) == Grey);
        CHECK(onLine(open, f.Left() + 2, Current) == Grey);

        f.grid.expand.open = false;
        const Screenshot closed = f.PaintDividers();
        CHECK(onLine(closed, f.Left(), Current + 1) == Grey);
        CHECK(onLine(closed, f.Left() + 2, Current + 1) == Grey);
    }
}

TEST_CASE("the view is collapsed once when it closes or is replaced, and closing may scroll to the current row") {
    ExpandFixture f;
    f.Send(msg::SetCurrentCell, 2, 9);
    f.grid.expand.scrollOnClose = true;
    f.Send(msg::CloseExpandObject);
    CHECK(f.panel.collapses == 1);
    CHECK_FALSE(f.grid.expand.open);
    CHECK(f.grid.expand.closedWithScroll);
    CHECK(f.split.viewport.firstVisibleRow == 9);
    // Closing twice must not collapse twice: the view is already closed, so the count stays at 1.
    f.Send(msg::CloseExpandObject);
    CHECK(f.panel.collapses == 1);

    Panel next;
    f.grid.expand.open = true;
    f.Send(msg::SetExpandObject, &next);
    CHECK(f.panel.collapses == 2);
    CHECK_FALSE(f.grid.expand.open);
    f.Send(msg::SetExpandObject, nullptr);
    // This object never had a view open, yet it is collapsed when it is replaced. Replacing
    // differs in this from closing, which leaves a closed view alone.
    CHECK(next.collapses == 1);

    // Any other word leaves the object as it is, and only repaints.
    f.Send(msg::SetExpandObject, &next);
    f.Pump();
    // Nothing may be waiting to be painted here, or the check after the message would pass without
    // the message having asked for a repaint.
    REQUIRE_FALSE(GetUpdateRect(f.Window(), nullptr, FALSE));
    CHECK(f.Deliver(msg::SetExpandObject.number, 2, 0) == 0);
    CHECK(GetUpdateRect(f.Window(), nullptr, FALSE));
    CHECK(f.Send(msg::GetExpandObject) == &next);
    // The second panel is a local that dies before the fixture, so the grid has to let go of it
    // first.
    f.Send(msg::SetExpandObject, nullptr);
}
