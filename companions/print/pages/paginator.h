#pragma once

#include <functional>

#include "companions/print/list/row_walker.h"
#include "companions/print/pages/page_plan.h"
#include "objects/styles/cell_style_interface.h"

namespace vtl {

/// Where a page stands among the others. A group is the pages that hold the same rows, one for each subpage of
/// columns. All count from 1; the totals of pages and groups are 0 unless the pages have been counted.
struct PageNumbers {
    int page;
    int pages;
    int group;
    int groups;
    int subpage;
    int subpages;
};

/// Breaks the rows into pages, no further than it is asked to. Of each page it keeps only where it begins.
class Paginator {
public:
    /// Counts the pages at once when the settings need their number.
    Paginator(const PrintRequest& request, const PageGeometry& geometry);

    PagePlan& Plan() { return plan_; }
    ReportDataProvider& Provider() const { return provider_; }

    /// There is always a page 1.
    bool HasPage(int page);
    int CountPages();

    // For a page that there is.
    PageNumbers NumbersOf(int page) const;
    bool HoldsLastRow(int page) const;
    /// Calls `visit` with the walker on each of the page's rows, and with that row's height.
    void ForEachRow(int page, const std::function<void(const RowWalker&, int height)>& visit);

    // For the row that the walker is on.
    CellContent ContentOf(const LayoutColumn& column) const;
    CellBox SetCell(const LayoutColumn& column, CellContent content);

private:
    struct RowGroup {
        RowPlace first;
        int rowCount = 0;
    };

    int SubpageCount() const { return static_cast<int>(plan_.subpages.size()); }
    size_t GroupIndexOf(int page) const { return (page - 1) / SubpageCount(); }
    void BreakNextGroup();
    int RowHeight(int room);

    ReportDataProvider& provider_;
    RowWalker rows_;
    PagePlan plan_;
    const InterfacePtr<ICellStyleQuery> styles_;
    std::vector<RowGroup> groups_;
    /// The first row that is on no page yet.
    std::optional<RowPlace> unplaced_;
    bool counted_ = false;
};

}  // namespace vtl
