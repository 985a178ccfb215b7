#pragma once

#include "companions/print/list/cell_look.h"
#include "companions/print/list/shown_columns.h"

namespace vtl {

class ReportDataProvider;

/// A line's colour; empty for no line.
using Divider = std::optional<COLORREF>;

/// A caption, a heading or a footer.
struct Label {
    std::string text;
    CellLook look;
};

struct LayoutColumn : ShownColumn {
    int width;
    Label heading;
    Label footer;
    Divider divider;
    Divider headingDivider;
    Divider footerDivider;
    bool merge;
    bool ownerDraw;
    /// Counted from 0, for a column by which the rows are grouped.
    std::optional<int> groupLevel;
};

/// How the list looks when printing begins. Whatever the application changes later does not move the pages.
struct ListLayout {
    explicit ListLayout(ReportDataProvider& provider);

    Label caption;
    std::vector<Label> splitCaptions;
    std::vector<LayoutColumn> columns;
    /// 0 for a list that shows none.
    float headingLines = 0;
    float footerLines = 0;
    int rowHeight = 0;
    Divider rowDivider;
};

}  // namespace vtl
