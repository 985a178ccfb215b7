#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/window/grid_state.h"
#include "grid/window/grid_wnd.h"

namespace vtl {

class ColumnTable;
class EditorHost;
class GdiCache;
class GridImages;
class GridLayout;
class GridPainter;
class GridTips;
class GroupArea;
class MouseCapture;
class MouseRouter;
class MouseWheel;
class OwnerLink;
class SplitBroadcast;
class SplitSet;
class StyleTable;
struct GridStyles;

/// The engine of one grid window, or of a windowless grid: the state that all splits share, and the members that work
/// on it.
///
/// The owner may do anything inside a call to it, destroying the grid included. So nothing is freed under a running
/// call: every entry into the engine holds a `Grid::Call`, and whatever is removed meanwhile (the grid, a split, a
/// column, an editor, a tip) is only disconnected, and freed when the outermost call returns. After a call to the
/// owner, ask `IsGone` of the grid or the split and read positions and rows anew.
class Grid final : public GridWnd {
public:
    /// Held by whatever enters the engine: a message, a timer, the procedure of an editor, bar or tip window.
    class Call {
    public:
        explicit Call(Grid& grid);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Grid& grid_;
    };

    /// The grid owns itself, until `Destroy`. `window` is null for a windowless grid.
    static Grid* Create(HWND window);
    /// The grid of a grid window; null once it is gone.
    static Grid* FromWindow(HWND window);
    /// Cuts the grid off from its window and its owner, and frees it as soon as no call is running.
    void Destroy();
    bool IsGone() const { return gone_; }
    /// Keeps an object that running calls may still refer to until the last of them has returned.
    void Retire(std::shared_ptr<void> object);
    /// Drops every reference that the grid holds to a split that is being removed.
    void ForgetSplit(const Split& split);

    /// Moves the grid and its splits into a window.
    void AttachWindow(HWND window, bool ownsWindowLong);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsRightToLeft() const override { return options.rightToLeft; }
    void Paint(const PAINTSTRUCT* paint, HDC dc) override;
    bool PrePaint(HDC dc) override;
    void PaintToDC(HDC dc) override;

    OwnerLink& Owner() const { return *owner_; }
    StyleTable& AllStyles() const { return *styleTable_; }
    GridStyles& Styles() const { return *styles_; }
    ColumnTable& Columns() const { return *columns_; }
    SplitSet& Splits() const { return *splits_; }
    SplitBroadcast& AllSplits() const { return *allSplits_; }
    GridLayout& Layout() const { return *layout_; }
    GridPainter& Painter() const { return *painter_; }
    GdiCache& Gdi() const { return *gdi_; }
    GridImages& Images() const { return *images_; }
    MouseCapture& Capture() const { return *capture_; }
    MouseRouter& Mouse() const { return *mouse_; }
    MouseWheel& Wheel() const { return *wheel_; }
    EditorHost& Editors() const { return *editors_; }
    GridTips& Tips() const { return *tips_; }
    GroupArea& Grouping() const { return *grouping_; }

    /// The split that has the current cell; there always is one.
    Split& CurrentSplit() const;
    /// The number of the column that the current cell is in; 0 when there is none.
    int GetCurrentColumn() const;
    /// Moves the current row in every split and tells the owner. `except` has scrolled to the row by itself.
    void SetCurrentRow(int row, const Split* except);
    void SetDestination(bool valid, int split, int row, int column) { destination = {row, column, split, valid}; }
    void ClearDestination() { destination = {}; }

    Area PointAt(int x, int y);
    /// A column number; 0 when there is none.
    int ColumnFromPoint(int x, int y) const;
    /// A data row or a band's row; -1 also when there is none.
    int RowFromPoint(int x, int y) const;
    /// The cursor that the owner has chosen for the whole grid; null when it has chosen none.
    HCURSOR LoadMousePointer() const;

    ViewOptions view;
    GridOptions options;
    GridMetrics metrics;
    GridColors colors;
    /// Empty when there is no caption.
    std::string captionText;
    /// Shown in the group-by area while no column is grouped.
    std::string groupAreaText;

    int rowCount = 0;
    /// Counted from 1; 0 when no row is current.
    int currentRow = 0;
    /// The highest group level of any column.
    int groupLevelMax = 0;

    ReportedState reported;
    Destination destination;
    NotifiedColumn movedColumn;
    ExpandState expand;
    /// The split in which a range of cells is selected.
    const Split* rangeSelectSplit = nullptr;

private:
    explicit Grid(HWND window);
    ~Grid() override;

    int callDepth_ = 0;
    bool gone_ = false;
    bool changingCurrentRow_ = false;

    // The splits, and whatever was retired, hold styles: they come after them so as to go before them.
    std::unique_ptr<OwnerLink> owner_;
    std::unique_ptr<StyleTable> styleTable_;
    std::unique_ptr<GridStyles> styles_;
    std::unique_ptr<GdiCache> gdi_;
    std::unique_ptr<GridImages> images_;
    std::unique_ptr<ColumnTable> columns_;
    std::unique_ptr<GridLayout> layout_;
    std::unique_ptr<GridPainter> painter_;
    std::unique_ptr<MouseCapture> capture_;
    std::unique_ptr<MouseRouter> mouse_;
    std::unique_ptr<MouseWheel> wheel_;
    std::unique_ptr<EditorHost> editors_;
    std::unique_ptr<GridTips> tips_;
    std::unique_ptr<GroupArea> grouping_;
    std::unique_ptr<SplitBroadcast> allSplits_;
    std::unique_ptr<SplitSet> splits_;
    std::vector<std::shared_ptr<void>> retired_;
};

}  // namespace vtl
