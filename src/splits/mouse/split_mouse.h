#pragma once

#include <memory>
#include <optional>

#include "grid/window/grid_wnd.h"

namespace vtl {

class Drag;
class Split;

/// The mouse in a split: the cursor's shape, clicks, and the gestures that a press starts.
class SplitMouse {
public:
    explicit SplitMouse(Split& split) : split_(split) {}
    virtual ~SplitMouse();

    void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);
    void OnDoubleClick(int x, int y);
    void OnMouseMove(int x, int y);
    /// Abandons the gesture under way without a word to the owner, giving up its capture, clip and sprites.
    void CancelGesture();
    /// Ends the press whose release the split will not see, since the capture has gone: nothing is dropped or sized,
    /// and a selection that the gesture made is taken back.
    void AbandonGesture();

    /// Chooses the cursor for where the pointer is; a deferred one is not shown yet.
    void SetCursorForPoint(bool deferred);
    /// Chooses it and shows it, or else the owner's own cursor.
    void RenewCursor();
    void ShowCursorFor(CursorKind kind, bool deferred);

    /// The point is on the current cell's button.
    bool IsOnCellButton(int x, int y) const;
    /// Draws the marker of a column drag again, after a paint may have covered it.
    void RedrawDropMarker();

    /// The left button went down in this split and has not come up.
    bool buttonDown = false;
    /// The positions of the heading and the footer that are drawn pressed; -1 for none.
    int sunkenHeading = -1;
    int sunkenFooter = -1;
    /// The cell whose button is held down.
    CellAddress pressedCell;
    /// The position that a live move carries.
    int movedPosition = 0;
    /// Where the pointer was last seen without a press.
    POINT hoverPoint{};

protected:
    /// Without an answer, the cursor stays as it is.
    virtual std::optional<CursorKind> CursorAt(POINT at) const;
    /// The gesture for a press that the cursor says is on a column's border; null when there is none there.
    virtual std::shared_ptr<Drag> ColumnSizingAt(POINT at) const;
    /// The strip that the pointer moves in while it sizes the rows.
    virtual RECT RowSizingTrack() const;
    /// Whether a press that starts sizing a column may also hold down the button of the cell under it.
    virtual bool SizingHoldsCellButton() const { return true; }

    bool MaySizeColumns() const;
    bool MaySizeColumn(int position) const;
    bool MaySizeRows() const;

    Split& split_;

private:
    bool MaySelectColumns() const;
    bool DragsSelection(int heading) const;
    bool SelectsColumn(int heading) const;
    bool IsOnRowBorder(POINT at) const;
    CursorKind CursorInRows(POINT at) const;

    void StartGesture(std::shared_ptr<Drag> drag, POINT at);
    /// A column's sizing may also hold down the button of the current cell under the pointer.
    void StartSizing(std::shared_ptr<Drag> drag, POINT at, bool holdsCellButton = false);
    /// Answers the gesture that has been taken off the screen, if there was one.
    std::shared_ptr<Drag> StopGesture();
    void PutEditorAway();
    void ReleaseMouse();

    void PressHeading(int heading, POINT at);
    void PressBandButton(CellAddress cell);
    void SetBandButtonSunken(bool sunken);
    bool IsOnBandButton(POINT at) const;
    void TrackBandButton(POINT at);
    bool ReleaseBandButton();
    void HoldCellButton(POINT at);
    void ReleaseCellButton();

    bool HasTravelled(int distance) const;
    bool IsClick() const;
    void BeginCellRangeSelect(POINT at);
    void TrackMouse(POINT at);
    void RequestCellDrag();

    std::shared_ptr<Drag> drag_;
    POINT downPoint_{};
    /// The farthest that the pointer has been from `downPoint_`, in each direction.
    SIZE travel_{};
    /// The owner has yet to hear that this press has turned into a drag.
    bool firstMove_ = false;
    /// The heading or the footer whose button is held down.
    std::optional<CellAddress> bandButton_;
    /// The number of the column that was pressed in the group-by area; 0 for none.
    int pressedGroupColumn_ = 0;
};

}  // namespace vtl
