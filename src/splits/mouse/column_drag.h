#pragma once

#include "splits/mouse/drag.h"
#include "splits/mouse/drag_pictures.h"

namespace vtl {

/// Drags a picture of the selected columns' headings to another place among the headings or into the group-by area, or
/// that of a grouped column about that area or out of it.
class ColumnDrag final : public Drag {
public:
    /// `groupColumn` is the number of the grouped column that was pressed; 0 drags the selected columns.
    ColumnDrag(Split& split, int groupColumn) : Drag(split, Gesture::ColumnDrag), groupColumn_(groupColumn) {}

    void Begin(POINT at) override;
    void Track(POINT at) override;
    void Erase() override;
    void End(POINT at) override;

    void RedrawDropMarker();

private:
    /// Stands for the position beyond the last column.
    static constexpr int AfterLast = -1;

    RECT Limits() const;
    int DropPositionAt(POINT at) const;
    bool IsAfterLast(int position, int x) const;
    void ScrollAtEdge(int x);
    void ShowDropMarker(POINT at);
    DropPlace PlaceAmongHeadings(POINT at) const;

    bool DropInGroupArea(int column, int x);
    void DropAmongHeadings(int x);

    const int groupColumn_;
    /// The columns would go in front of this position.
    int dropPosition_ = 0;
    /// Empty once the gesture is over, and while it scrolls.
    std::optional<DragPictures> pictures_;
};

}  // namespace vtl
