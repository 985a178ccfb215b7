/*
 * Paints one page of the list on a device context. PaintPage makes sure that the page exists and
 * sets the text mode; PagePainter then goes from the header through captions, headings, rows and
 * footers to the page footer. The table grows downwards by strips, and each part is painted into
 * the strip just added, so the order of the calls is the order on paper. Dividers and frames are
 * collected on the way and drawn after the last fill.
 */
#include "companions/print/pages/page_painter.h"

#include "companions/print/pages/paginator.h"
#include "companions/print/report_failure.h"
#include "framework/win32/rect.h"

namespace vtl {
namespace {

constexpr COLORREF FrameColor = RGB(96, 96, 96);

/// Paints one page from the top down. The lines are kept for last, so that no fill covers them.
class PagePainter {
public:
    PagePainter(HDC dc, Paginator& pages, int page)
        : dc_(dc),
          pages_(pages),
          plan_(pages.Plan()),
          numbers_(pages.NumbersOf(page)),
          columns_(plan_.subpages.at(numbers_.subpage - 1)),
          table_(plan_.geometry.content) {
        // The table starts below the header with no height. Its width is the sum of the subpage's
        // columns; without columns it keeps the full width for the caption.
        table_.bottom = table_.top += plan_.header.height;
        if (!columns_.empty()) table_.right = table_.left;
        for (const LayoutColumn& column : columns_) table_.right += column.width;
    }

    void Paint() {
        const RECT& content = plan_.geometry.content;
        // The gap lies between the header's text and the table, and so is left out of the
        // rectangle.
        PaintTitle(plan_.header, {content.left, content.top, content.right, table_.top - plan_.header.gap});
        // Group 1 is the first page of rows on each of its subpages, so they all get the same
        // bands and their rows stay level.
        const bool firstPage = numbers_.group == 1;
        if (const int height = plan_.caption.HeightOn(firstPage)) PaintLabel(plan_.list.caption, AddBand(height));
        if (const int height = plan_.splitCaptions.HeightOn(firstPage)) PaintSplitCaptions(AddBand(height));
        if (const int height = plan_.headings.HeightOn(firstPage)) {
            PaintColumnLabels(AddBand(height), &LayoutColumn::heading, &LayoutColumn::headingDivider);
        }
        pages_.ForEachRow(numbers_.page, [&](const RowWalker& row, int height) { PaintRow(row, AddStrip(height)); });
        if (const int height = plan_.footers.HeightOn(pages_.HoldsLastRow(numbers_.page))) {
            PaintColumnLabels(AddBand(height), &LayoutColumn::footer, &LayoutColumn::footerDivider);
        }
        PaintRules();
        // The footer's gap lies above its text: with a height of 360 and a gap of 120, the text
        // starts 240 above the bottom.
        const int footerTop = content.bottom - plan_.footer.height + plan_.footer.gap;
        PaintTitle(plan_.footer, {content.left, footerTop, content.right, content.bottom});
    }

private:
    struct Rule {
        COLORREF color;
        POINT from;
        POINT to;
    };

    struct PlacedCell {
        CellBox box;
        RECT rect;
    };

    /// Makes the table longer, and answers the new part.
    RECT AddStrip(int height) {
        table_.bottom += height;
        return {table_.left, table_.bottom - height, table_.right, table_.bottom};
    }

    RECT AddBand(int height) {
        const RECT band = AddStrip(height);
        bands_.push_back(band);
        return band;
    }

    void AddRule(Divider divider, POINT from, POINT to) {
        // An empty divider means no line.
        if (divider) rules_.push_back({*divider, from, to});
    }

    void AddRightRule(Divider divider, const RECT& cell) {
        // The frame of the table runs along its right edge, so no divider is drawn there.
        if (cell.right != table_.right) AddRule(divider, {cell.right, cell.top}, {cell.right, cell.bottom});
    }

    void PaintRules() const {
        // Dividers first, so that the frames lie over their ends.
        for (const Rule& rule : rules_) DrawRule(dc_, rule.color, {rule.from, rule.to});
        for (const RECT& band : bands_) PaintFrame(band);
        if (!IsEmpty(table_)) PaintFrame(table_);
    }

    void PaintFrame(const RECT& rect) const {
        const auto [left, top, right, bottom] = rect;
        DrawRule(dc_, FrameColor, {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    }

    void PaintTitle(const PageTitle& title, const RECT& rect) {
        if (title.height == 0) return;
        // Undoes the font, colour and clip below, and what a handler changes in the state of the
        // device context.
        const SavedDC saved(dc_);
        SetTextColor(dc_, Ink);
        if (title.ownerDraw) {
            SelectObject(dc_, plan_.typesetter.Handle(title.font));
            // The names follow the order in which PageNumbers declares its fields; reordering
            // those would silently swap the numbers that the handler gets.
            const auto [page, pages, group, groups, subpage, subpages] = numbers_;
            // The header is told from the footer by its address, so the title must be the plan's
            // own object and not a copy.
            pages_.Provider().FireOwnerDrawPage(HandleToLong(dc_), &title == &plan_.header, page, pages, group, groups,
                                                subpage, subpages, rect.left, rect.top, rect.right, rect.bottom);
            return;
        }
        const std::string text = WithPageNumbers(title.text, numbers_.page, numbers_.pages);
        IntersectClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
        plan_.typesetter.Set(text, title.font, Width(rect)).Draw(dc_, rect, vnlLeft);
    }

    void PaintLabel(const Label& label, const RECT& rect) {
        const CellBox box = plan_.SetCell(label.look, {.text = label.text}, Width(rect));
        box.PaintBackground(dc_, rect);
        // Takes off the outer half of the padding that LabelHeight adds; CellBox takes off the
        // inner half. A line of 240 has a band of 300, of which 270 remain here and 240 inside the
        // box. Labels are clipped even when cells are not.
        box.PaintContent(dc_, {rect.left, rect.top + CellPadding.cy, rect.right, rect.bottom - CellPadding.cy}, true);
    }

    void PaintSplitCaptions(RECT rect) {
        rect.right = rect.left;
        for (auto column = columns_.begin(); column != columns_.end();) {
            const int split = column->split;
            rect.left = rect.right;
            // Columns of a split stand next to each other, so one run gives the width of its
            // caption. A split that is broken across subpages has its caption on each of them,
            // over the columns shown there.
            for (; column != columns_.end() && column->split == split; ++column) rect.right += column->width;
            PaintLabel(plan_.list.splitCaptions.at(split), rect);
            AddRightRule(FrameColor, rect);
        }
    }

    void PaintColumnLabels(RECT rect, Label LayoutColumn::*label, Divider LayoutColumn::*divider) {
        for (const LayoutColumn& column : columns_) {
            rect.right = rect.left + column.width;
            PaintLabel(column.*label, rect);
            AddRightRule(column.*divider, rect);
            rect.left = rect.right;
        }
    }

    /// Whether the cell is printed as one with that above it. A new page begins afresh.
    bool ContinuesCellAbove(const LayoutColumn& column, const RowWalker& row) {
        if (!column.merge && !column.groupLevel) return false;
        const std::string text = row.CellText(column.index);
        // Stores the text for the next row, so this must run once for each cell, from the top
        // down. On the page's first row there is no text above, which differs even from an empty
        // one. Texts A, A, B answer false, true, false.
        const auto above = std::exchange(textsAbove_[&column], text);
        return above == text && (!column.groupLevel || pages_.Provider().ContinuesGroup(*column.groupLevel));
    }

    bool OwnerDraws(const LayoutColumn& column, const RowWalker& row, const CellLook& look, const RECT& rect) {
        // True means that the handler has drawn the cell, and PaintRow then leaves out both
        // background and content.
        if (!column.ownerDraw) return false;
        const SavedDC saved(dc_);
        SelectObject(dc_, plan_.typesetter.Handle(look.font));
        SetTextColor(dc_, look.foreColor);
        const Variant bookmark = row.Bookmark();
        return pages_.Provider().FireOwnerDrawCellPrint(HandleToLong(dc_), &bookmark, column.split, column.index,
                                                        rect.left, rect.top, rect.right, rect.bottom);
    }

    /// All fills come before the first text, which may run over its neighbours.
    void PaintRow(const RowWalker& row, RECT rect) {
        std::vector<PlacedCell> cells;
        for (const LayoutColumn& column : columns_) {
            rect.right = rect.left + column.width;
            // Asked before the owner draws, so that the text above is also kept up to date for
            // cells that a handler paints.
            const bool continues = ContinuesCellAbove(column, row);
            CellBox box = pages_.SetCell(column, pages_.ContentOf(column));
            if (!OwnerDraws(column, row, box.Look(), rect)) {
                box.PaintBackground(dc_, rect);
                // A continued cell keeps its fill but shows no content and no line on top, so that
                // it joins the one above.
                if (!continues) cells.push_back({std::move(box), rect});
            }
            if (!continues) AddRule(plan_.list.rowDivider, {rect.left, rect.top}, {rect.right, rect.top});
            AddRightRule(column.divider, rect);
            rect.left = rect.right;
        }
        // Without clipping a long text may cover the next cell, whose fill is already there.
        for (const PlacedCell& cell : cells) cell.box.PaintContent(dc_, cell.rect, !plan_.noClipping);
    }

    const HDC dc_;
    Paginator& pages_;
    PagePlan& plan_;
    const PageNumbers numbers_;
    // A view into the plan's columns, chosen by numbers_; both must be declared, and so
    // initialized, before it.
    const std::span<const LayoutColumn> columns_;
    /// As far as it has been painted.
    RECT table_;
    std::vector<RECT> bands_;
    std::vector<Rule> rules_;
    // Keyed by the address of the column in the plan's list. It lives as long as the painter,
    // which serves one page.
    std::map<const LayoutColumn*, std::optional<std::string>> textsAbove_;
};

}  // namespace

void PaintPage(HDC dc, Paginator& pages, int page) {
    // Also breaks the rows as far as this page, which the painter needs to look up its group.
    Ensure(pages.HasPage(page), ReportResult::PageFailed);
    const SavedDC saved(dc);
    // Lets the fills show behind the text.
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    PagePainter(dc, pages, page).Paint();
}

}  // namespace vtl
