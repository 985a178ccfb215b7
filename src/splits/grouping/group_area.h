#pragma once

#include "framework/win32/gdi.h"

namespace vtl {

class Grid;
class Split;
struct DropPlace;

/// The group-by area above the splits. While columns are grouped, the first split shows them and the second the rest.
/// Columns are given by number; with `fire` the owner is asked. False means that nothing changed.
class GroupArea {
public:
    explicit GroupArea(Grid& grid) : grid_(grid) {}

    bool AddGroupColumn(int column, int position, bool fire);
    /// Moves a grouped column to the place of the last heading in front of `x`, if the owner agrees.
    bool MoveGroupColumn(int column, int x);
    bool RemoveGroupColumn(int column, bool fire);
    bool ClearGroupColumns();

    /// Both are null outside group view, and while the grid has a single split.
    Split* GroupSplit() const;
    Split* DataSplit() const;

    bool IsPointInGroupArea(POINT point) const;
    /// The grouped column whose heading is at the point, or 0.
    int GroupHeaderFromPoint(int x, int y) const;
    /// The position after that of the last heading in front of `x`; when `exact`, that heading's own, or 0.
    int GroupInsertPosition(int x, bool exact) const;
    /// Where the marker of a column drag goes.
    DropPlace DropPlaceAt(int x) const;
    /// The picture of a grouped column's heading or, for column 0, of those that are selected in the split.
    GdiObject<HBITMAP> CreateGroupDragImage(int column, Split& split) const;

private:
    bool HasColumn(int column, bool grouped) const;
    void SetGrouped(int column, bool grouped);
    void CreateGroupSplit();
    void DeleteGroupSplit();
    bool OwnerCancels(int position, int column) const;
    bool Finish(bool changed);

    Grid& grid_;
};

}  // namespace vtl
