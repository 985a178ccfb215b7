/*
 * Declares the painters for cards and for the transposed layout, and the invalidator that works
 * from the same view. CardPainter fixes the order of a paint and leaves the background, the
 * records, the single field and the selector's frame open to be replaced; TransposedPainter
 * replaces just these and keeps the rest.
 */
#pragma once

#include <vector>

#include "splits/cells/cell_styler.h"
#include "splits/paint/split_invalidator.h"
#include "splits/paint/split_painter.h"

namespace vtl {

class CardViewSplit;
class CellPainter;

class CardPainter : public SplitPainter {
public:
    explicit CardPainter(CardViewSplit& view);

    void PaintBackground(HDC dc, bool skipColumns) override;

protected:
    /// The positions of the fields that a paint touches.
    using Fields = std::vector<int>;

    virtual std::uint32_t BackgroundColor() const;
    // The split may be gone on return, so an override has to ask before it goes on painting.
    virtual void PaintRecords(Canvas& canvas, const std::vector<int>& shownRows, const Fields& fields);
    virtual void PaintField(Canvas& canvas, CellPainter& cells, int position, int row, RowState state);
    // Runs between the filling of the selector line and the placing of its marker. An override may
    // shrink `line` to shift the marker.
    virtual void FrameSelector(Canvas& /*canvas*/, RECT& /*line*/) const {}

    void PaintRecordSelector(Canvas& canvas, int row, RowState state) const;
    void PaintLabel(Canvas& canvas, int position, int row) const;

    // Held by reference, so the view has to outlive its painter.
    CardViewSplit& view_;

private:
    void PaintContents(Canvas& canvas, const RECT& area) override;
    void FollowWithEditor() override;
    std::vector<int> RowsIn(const RECT& area) const;
    void DrawRecordFocus(Canvas& canvas) const;
};

class TransposedPainter final : public CardPainter {
public:
    using CardPainter::CardPainter;

private:
    std::uint32_t BackgroundColor() const override;
    void PaintRecords(Canvas& canvas, const std::vector<int>& shownRows, const Fields& fields) override;
    void PaintField(Canvas& canvas, CellPainter& cells, int position, int row, RowState state) override;
    void FrameSelector(Canvas& canvas, RECT& line) const override;
    void DrawDividers(Canvas& canvas, int position, int row) const;
};

/// A column has a cell in every record, and a heading in every card, so these are no strips of the split.
class CardInvalidator final : public SplitInvalidator {
public:
    explicit CardInvalidator(CardViewSplit& view);

    void InvalidateRow(int row) override;
    void InvalidateColumns(int first, int last) override;
    void InvalidateColumnData(int position) override { InvalidateColumns(position, position); }
    void InvalidateRecordSelector(int row) override;
    void InvalidateData(bool erase) override;

private:
    CardViewSplit& view_;
};

}  // namespace vtl
