/*
 * Divides the rows into groups that fit on a page and gives the painter the rows, heights and
 * cells of a page. Groups are broken one at a time as HasPage asks for them, or all at once when
 * the total is needed. One walker serves both breaking and painting, so each of them first moves
 * it to the row where it starts. ContentOf and SetCell work on the walker's current row, and
 * heights and painted cells both come from them.
 */
#include "companions/print/pages/paginator.h"

#include "companions/print/report_failure.h"
#include "resources/dispids.h"

namespace vtl {

Paginator::Paginator(const PrintRequest& request, const PageGeometry& geometry)
    : provider_(request.provider),
      rows_(provider_, request.selector),
      plan_(request, geometry),
      styles_(Query<ICellStyleQuery>(provider_.GetOwner(), IID_CellStyleQuery)) {
    Ensure(static_cast<bool>(styles_), ReportResult::CannotInitialize);
    // Broken even when there are no rows: the group is then empty, but page 1 exists.
    BreakNextGroup();
    counted_ = request.printInfo.Bool(dispid::print_info::NeedTotalPageCount) || MentionsPageCount(plan_.header.text) ||
               MentionsPageCount(plan_.footer.text);
    if (counted_) CountPages();
}

bool Paginator::HasPage(int page) {
    if (page < 1) return false;
    // Goes on until the page is reached or the rows run out.
    while (GroupIndexOf(page) >= groups_.size() && unplaced_) {
        Ensure(rows_.MoveTo(*unplaced_), ReportResult::PageFailed);
        BreakNextGroup();
    }
    return GroupIndexOf(page) < groups_.size();
}

int Paginator::CountPages() {
    // A page number out of reach makes HasPage go through the remaining rows.
    HasPage(INT_MAX);
    return static_cast<int>(groups_.size()) * SubpageCount();
}

/// Fills a page from the walker's row on. No row is higher than the page, so it takes at least one.
void Paginator::BreakNextGroup() {
    RowGroup group{rows_.Place()};
    const int room = plan_.RoomForRows(groups_.empty());
    for (int used = 0; rows_.HasRow(); rows_.MoveNext(), ++group.rowCount) {
        used += RowHeight(room);
        // Leaves before the row is counted and with the walker still on it, so it becomes the
        // start of the next group. With room for 1000, rows of 300 give a group of three, as the
        // fourth would reach 1200.
        if (used > room) break;
    }
    groups_.push_back(std::move(group));
    unplaced_ = rows_.HasRow() ? std::optional(rows_.Place()) : std::nullopt;
}

/// The same on every subpage, so that they can be laid side by side.
int Paginator::RowHeight(int room) {
    int height = plan_.list.rowHeight;
    if (plan_.variableRowHeight) {
        for (const LayoutColumn& column : plan_.list.columns) {
            // The list's row height is the least; a cell that needs more raises the whole row.
            height = std::max(height, SetCell(column, ContentOf(column)).NeededHeight());
        }
    }
    return std::min(height, room);
}

// With 3 subpages, page 5 has group index 4 / 3 = 1, so it is in group 2, and its subpage is 4 % 3
// + 1 = 2.
PageNumbers Paginator::NumbersOf(int page) const {
    const int groups = counted_ ? static_cast<int>(groups_.size()) : 0;
    return {.page = page,
            .pages = groups * SubpageCount(),
            .group = static_cast<int>(GroupIndexOf(page)) + 1,
            .groups = groups,
            .subpage = (page - 1) % SubpageCount() + 1,
            .subpages = SubpageCount()};
}

// As long as a row is unplaced, the last group so far is not the end of the list.
bool Paginator::HoldsLastRow(int page) const { return !unplaced_ && GroupIndexOf(page) + 1 == groups_.size(); }

void Paginator::ForEachRow(int page, const std::function<void(const RowWalker&, int)>& visit) {
    const RowGroup group = groups_.at(GroupIndexOf(page));
    if (group.rowCount == 0) return;
    Ensure(rows_.MoveTo(group.first), ReportResult::PageFailed);
    // The same room as when the group was broken. Heights are not stored but measured again, and
    // another limit could give other heights.
    const int room = plan_.RoomForRows(GroupIndexOf(page) == 0);
    for (int row = 0; row < group.rowCount && rows_.HasRow(); ++row, rows_.MoveNext()) visit(rows_, RowHeight(room));
}

CellContent Paginator::ContentOf(const LayoutColumn& column) const {
    const std::string value = rows_.CellText(column.index);
    CellContent content = column.values.ForPage(value);
    // A draft leaves pictures out, and would leave such a cell empty.
    if (plan_.draft && content.picture) content.text = value;
    return content;
}

CellBox Paginator::SetCell(const LayoutColumn& column, CellContent content) {
    const Variant bookmark = rows_.Bookmark();
    const HRESULT asked = styles_->Query(static_cast<WORD>(column.split), static_cast<LONG>(rows_.Place().index) + 1,
                                         column.position, &bookmark, Bstr(content.text).Get());
    Ensure(SUCCEEDED(asked), ReportResult::PageFailed);
    // Read straight after the query for this cell, since styles_ is shared by all cells.
    CellLook look = ReadLook(*styles_);
    // Rows can grow to fit their text only if it wraps.
    look.wrapText |= plan_.variableRowHeight;
    return plan_.SetCell(std::move(look), std::move(content), column.width);
}

}  // namespace vtl
