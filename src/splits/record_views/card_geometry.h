#pragma once

#include <optional>
#include <vector>

#include "splits/layout/split_geometry.h"

namespace vtl {

/// A border between labels and values, or at the end of a record, that the pointer has hold of.
struct SizingEdge {
    /// The field at the pointer; negative when it is the labels that are sized.
    int position = 0;
    /// The record that the border belongs to.
    int row = 0;
};

/// Where the cards and their lines are. A negative position stands for the label of that field, and a row in front of
/// the first visible one for the first card.
class CardGeometry : public SplitGeometry {
public:
    using SplitGeometry::SplitGeometry;

    void SetLabelWidth(int width);
    /// Takes the grid's card width or, when that is 0, works one out.
    virtual void ComputeRecordWidth();
    /// Places the records for the present size of the split, and answers how many fit across it.
    virtual int ArrangeRecords();

    int CardTop() const { return cardTop_; }
    int RecordWidth() const { return recordWidth_; }
    /// 0 while the split shows no headings.
    int ShownLabelWidth() const;
    /// From one record to the next.
    virtual int RecordStride() const;
    /// The height of the selector line on top of each record; 0 without record selectors.
    int SelectorHeight() const;
    /// Where the field lines begin.
    int FieldsTop() const { return cardTop_ + SelectorHeight() + 1; }
    /// The field lines that there is room for, whole.
    int CountFittingLines() const;

    virtual RECT GetRecordRect(int row) const;
    RECT GetSelectorRect(int row) const;
    /// What moves when the records scroll.
    virtual RECT GetRecordsArea() const;
    /// The visible fields whose lines the rectangle touches. They are marked as being in the paint range.
    std::vector<int> GetFieldRange(const RECT& rect) const;
    /// The position at which `GetCellRect` finds a field's label, in the row `rows::Heading`.
    virtual int LabelColumn(int position) const { return -position; }

    virtual std::optional<SizingEdge> SizingEdgeFromPoint(int x, int y) const;
    /// The cell that the pointer stays in, but for its far edge, while it drags that border.
    virtual RECT GetSizingCellRect(SizingEdge edge) const { return GetCellRect(edge.position, edge.row); }
    bool AllFieldsFullyVisible() const;

    RECT GetCellsRect() const override;
    RECT GetCellRect(int position, int row) const override;
    RECT GetCellTextRect(int position, int row, bool ignoreButton) const override;
    bool IsLeftColumnLast() const override;
    int RowFromPoint(int x, int y) const override;
    int RowFromPointEx(int x, int y) const override;
    int ColumnFromPoint(int x, int y) const override;
    int HeaderColumnFromPoint(int x, int y) const override;
    int SizingColumnFromPoint(int /*x*/, int /*y*/) const override { return 0; }
    int RowBorderFromPoint(int y) const override;

protected:
    bool ShowsLastColumnWhole(int position) const override;
    /// A strip of the records' height, `start` pixels from the split's near edge.
    RECT Strip(int start, int width) const;
    /// How far a row's record lies from the first one shown.
    int RecordOffset(int row) const;
    /// The part of a rectangle that lies on a field's line.
    RECT OnFieldLine(RECT rect, int position) const;
    int CardHeight() const;
    static bool IsWithinReach(int x, int edge) { return std::abs(x - edge) <= ColumnBorderReach; }

    int cardTop_ = 0;
    int labelWidth_ = 0;
    int recordWidth_ = 0;

private:
    int CardWidth() const;
};

/// The labels make one column, which is that of any row in front of the first visible one.
class TransposedGeometry final : public CardGeometry {
public:
    using CardGeometry::CardGeometry;

    void ComputeRecordWidth() override;
    int ArrangeRecords() override;
    int RecordStride() const override;
    RECT GetRecordRect(int row) const override;
    RECT GetRecordsArea() const override;
    int LabelColumn(int position) const override { return position; }
    std::optional<SizingEdge> SizingEdgeFromPoint(int x, int y) const override;
    RECT GetSizingCellRect(SizingEdge edge) const override { return GetSelectorRect(edge.row); }

    RECT GetCellsRect() const override;
    RECT GetCellRect(int position, int row) const override;
    int RowFromPointEx(int x, int y) const override { return RowFromPoint(x, y); }
};

}  // namespace vtl
