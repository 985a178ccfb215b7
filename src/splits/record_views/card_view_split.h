#pragma once

#include "splits/split.h"

namespace vtl {

class CardGeometry;
class CardScroller;

/// Shows each row as a card, with a line for each column. The cards stand side by side, so the horizontal bar moves
/// through the rows and the vertical one through the columns.
///
/// The split's state keeps its names: the first visible row is the first card, the left column the top field line.
class CardViewSplit : public Split {
public:
    explicit CardViewSplit(const Split& source);

    CardGeometry& Cards() const;
    CardScroller& Fields() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout() override;
    int GetVisibleRowCount() override;

    ViewKind GetViewKind() const override { return ViewKind::Card; }
    /// A record's selector is a line on top of it.
    int GetRecordSelectorWidth() const override { return 0; }
    int GetRowDividerWidth() const override { return 1; }
    bool HasFilterBar() const override { return false; }
    bool HasExpandObject() const override { return false; }
    bool AllowsCellRangeSelect() const override { return false; }

private:
    LRESULT OnScroll(UINT message, WPARAM request, LPARAM bar);
    int MeasureLabels() const;
};

/// Shows each row as a column of cells, beside one column of captions.
class TransposedViewSplit final : public CardViewSplit {
public:
    explicit TransposedViewSplit(const Split& source);

    ViewKind GetViewKind() const override { return ViewKind::Transposed; }
};

}  // namespace vtl
