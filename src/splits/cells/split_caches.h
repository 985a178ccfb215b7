#pragma once

#include "splits/cells/cell_cache.h"

namespace vtl {

class Split;

/// What a split remembers of the owner's answers for the rows on show: bookmarks and row styles here, cell values and
/// cell styles in each column's own cache.
class SplitCaches {
public:
    explicit SplitCaches(Split& split) : split_(split) {}

    /// These two keep nothing for a cell or a row that is out of view.
    void StoreCellValue(int position, int row, const CellText& value);
    void StoreRowBookmark(int row, const CellText& bookmark);

    void ForgetColumn(int position, bool repaint);
    void ForgetColumnStyles(int position, bool repaint);
    void ForgetRow(int row, bool repaint);
    void ForgetCell(int position, int row, bool repaint);
    void ResetAllCaches(bool repaint);

    CellCache rows;

private:
    Split& split_;
};

}  // namespace vtl
