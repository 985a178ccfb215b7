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
    /// Keeps the entries of the rows that are still in view after the top row has moved by `shift`.
    void FollowScroll(int shift);

    CellCache rows;

private:
    template <class Action>
    void ForEachCache(Action action);
    int IndexOf(int row) const;
    bool IsCurrentCell(int position, int row) const;

    Split& split_;
};

}  // namespace vtl
