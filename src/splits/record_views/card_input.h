#pragma once

#include "grid/input/split_keyboard.h"
#include "splits/mouse/split_mouse.h"

namespace vtl {

class CardViewSplit;

/// Sizing changes the grid's widths of labels and records, and the height of every field line.
class CardMouse final : public SplitMouse {
public:
    explicit CardMouse(CardViewSplit& view);

private:
    std::optional<CursorKind> CursorAt(POINT at) const override;
    std::shared_ptr<Drag> ColumnSizingAt(POINT at) const override;
    RECT RowSizingTrack() const override;
    /// The edges of a card run along its cells, whose buttons a sizing leaves alone.
    bool SizingHoldsCellButton() const override { return false; }

    CardViewSplit& view_;
};

/// The keys for up and down move through the fields, those for left and right through the records.
class CardKeyboard final : public SplitKeyboard {
public:
    explicit CardKeyboard(CardViewSplit& view);

private:
    void MoveNextRow() override { SplitKeyboard::MoveNextColumn(); }
    void MovePrevRow() override { SplitKeyboard::MovePrevColumn(); }
    void MoveNextColumn() override { SplitKeyboard::MoveNextRow(); }
    void MovePrevColumn() override { SplitKeyboard::MovePrevRow(); }
    void PageDown() override;
    void PageUp() override;

    CardViewSplit& view_;
};

}  // namespace vtl
