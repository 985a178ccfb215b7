#pragma once

namespace vtl {

class Grid;

/// The group-by area above the splits. While columns are grouped, the first split shows them and the second the rest.
/// Columns are given by number; with `fire` the owner is asked. False means that nothing changed.
class GroupArea {
public:
    explicit GroupArea(Grid& grid) : grid_(grid) {}

    bool AddGroupColumn(int column, int position, bool fire);
    bool RemoveGroupColumn(int column, bool fire);
    bool ClearGroupColumns();
    /// The grouped column whose heading is at the point, or 0.
    int GroupHeaderFromPoint(int x, int y) const;

private:
    Grid& grid_;
};

}  // namespace vtl
