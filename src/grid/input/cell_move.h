#pragma once

namespace vtl {

class Split;

/// One keyboard move of the current cell. While it lasts, the owner can read where the move is heading.
///
/// The steps that reach the owner answer false when the move has to end: it was refused, or the split is gone.
class CellMove {
public:
    explicit CellMove(Split& split);
    ~CellMove();
    CellMove(const CellMove&) = delete;
    CellMove& operator=(const CellMove&) = delete;

    /// Heads for a position of this split, or for the column that it shows there in another split.
    void Aim(int row, int position, const Split* target = nullptr) const;

    [[nodiscard]] bool Commit() const;
    [[nodiscard]] bool MayLeaveCell() const;
    [[nodiscard]] bool MayChangeRow(int row) const;
    /// Tells the owner that the move follows now.
    [[nodiscard]] bool Announce() const;
    /// All of the above, for a move to another row of the current column.
    [[nodiscard]] bool AgreeOnRow(int row) const;

private:
    Split& split_;
};

}  // namespace vtl
