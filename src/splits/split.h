#pragma once

#include <memory>
#include <string>

#include "grid/window/grid_wnd.h"
#include "splits/split_state.h"

namespace vtl {

class CellStyler;
class CellValues;
class ColumnProportions;
class ColumnSelection;
class DropDownList;
class EditSession;
class Grid;
class GridStyle;
class GroupOutline;
class RangeFrame;
class SplitCaches;
class SplitColumnList;
class SplitGeometry;
class SplitInvalidator;
class SplitKeyboard;
class SplitMouse;
class SplitPainter;
class SplitScrollBars;
class SplitScroller;
struct SplitStyles;

/// One view of a grid's rows and columns, in a rectangle of the grid's window. It holds the state that its members
/// share and lays itself out; everything else is the job of one of the members.
///
/// Columns are addressed by their position in `Columns()`, counted from 1; position 0 is the record selector.
class Split : public GridWnd {
public:
    explicit Split(Grid& grid);
    /// Takes the source's options, columns, styles and scroll position, but nothing that is in progress there.
    Split(const Split& source);
    ~Split() override;

    Grid& OwnerGrid() const { return grid_; }
    /// The split's place among the grid's, counted from 1, as the owner knows it.
    int Number() const;
    bool IsCurrent() const;
    /// Ends whatever is in progress and lets go of the window, the columns and the styles. The grid calls this when it
    /// removes the split; what is left is an empty split that is harmless to calls that are still running in it.
    void Disconnect();
    /// The split has been removed, or the grid destroyed.
    bool IsGone() const;

    SplitColumnList& Columns() const { return *columns_; }
    SplitStyles& Styles() const { return *styles_; }
    SplitGeometry& Geometry() const { return *geometry_; }
    ColumnProportions& Proportions() const { return *proportions_; }
    SplitScroller& Scroller() const { return *scroller_; }
    SplitScrollBars& ScrollBars() const { return *scrollBars_; }
    SplitInvalidator& Invalidator() const { return *invalidator_; }
    SplitCaches& Caches() const { return *caches_; }
    CellValues& Values() const { return *values_; }
    CellStyler& Styler() const { return *styler_; }
    GroupOutline& Outline() const { return *outline_; }
    SplitPainter& Painter() const { return *painter_; }
    ColumnSelection& Selection() const { return *selection_; }
    RangeFrame& Range() const { return *range_; }
    SplitMouse& Mouse() const { return *mouse_; }
    SplitKeyboard& Keyboard() const { return *keyboard_; }
    EditSession& Editing() const { return *editing_; }
    DropDownList& DropDown() const { return *dropDown_; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(const PAINTSTRUCT* paint, HDC dc) override;
    bool PrePaint(HDC dc) override;
    bool IsRightToLeft() const override;
    bool UsesFlatScrollBars() const override;
    int FlatScrollBarStyle() const override;

    /// Places the split; `Layout` has to follow.
    void SetWindowRect(const RECT& rect);
    /// Works out the bands, the columns, the rows and the scroll bars now, and invalidates the split.
    virtual void Layout();
    /// Measures the fonts of the split's styles; with `relayout` a layout of the grid is requested.
    void RefreshStyleMetrics(bool relayout);
    void RecalcBandHeights();
    /// Counts the rows that there is room for into the viewport, and answers the visible ones.
    virtual int GetVisibleRowCount();
    /// The width that the split asks for.
    int GetWidthForSizeMode() const;

    /// The position of a column, which is created, with those before it, when the grid has not got it yet.
    int PositionOfColumn(int column);
    /// The style with a split's or a column's pseudo id; null for any other id, and for a column that is not there.
    GridStyle* GetStyleSlot(int pseudoId, int column) const;
    /// The same, but a linked column answers with the style that it shows.
    GridStyle* GetStyleForPart(int pseudoId, int column) const;
    /// Moves a run of positions by `distance`, and the current cell and the selection with their columns. A layout has
    /// to follow. Nothing moves when an end is, or would be, outside the list.
    void MoveColumns(int first, int last, int distance);
    /// Ends the edit and empties the column list.
    void ResetColumns();
    /// Moves the current cell, repaints what that changes and places the editor. It asks the owner nothing.
    void SetCurrentCell(int position, int row);
    /// The row of the current cell: the filter bar's, or the grid's current row.
    int CurrentCellRow() const;
    /// The grid's window or the editor's has the keyboard focus.
    bool HasFocus() const;

    virtual ViewKind GetViewKind() const { return ViewKind::Normal; }
    /// 0 when none are shown.
    virtual int GetRecordSelectorWidth() const;
    virtual int GetRowDividerWidth() const;
    virtual bool HasFilterBar() const { return options.filterBar; }
    virtual bool HasExpandObject() const;
    virtual bool AllowsCellRangeSelect() const { return true; }
    bool IsMultipleLines() const;
    bool IsMultipleLinesFixed() const;

    SplitOptions options;
    SplitMetrics metrics;
    Viewport viewport;
    CurrentCell current;
    Gesture gesture = Gesture::None;
    /// Empty when there is no caption.
    std::string captionText;
    /// The width of the record selectors, while grouping hides them.
    int savedRecordSelectorWidth = 0;
    /// The window that the focus is being handed back to, by a split that does not take it.
    HWND focusReturnGuard = nullptr;

protected:
    /// What is left to lay out when no column is visible.
    void LayoutWithoutColumns();

    // A kind of split that arranges its cells differently replaces these members with its own.
    std::unique_ptr<SplitGeometry> geometry_;
    std::unique_ptr<SplitScroller> scroller_;
    std::unique_ptr<SplitScrollBars> scrollBars_;
    std::unique_ptr<SplitInvalidator> invalidator_;
    std::unique_ptr<SplitPainter> painter_;
    std::unique_ptr<SplitMouse> mouse_;
    std::unique_ptr<SplitKeyboard> keyboard_;

private:
    void CreateMembers();
    void UpdateMargins();
    void FitColumnsAndRows(int rowsBefore);
    void KeepRowsInView(int rowsBefore);

    Grid& grid_;
    bool disconnected_ = false;
    std::unique_ptr<SplitStyles> styles_;
    std::unique_ptr<SplitColumnList> columns_;
    std::unique_ptr<ColumnProportions> proportions_;
    std::unique_ptr<SplitCaches> caches_;
    std::unique_ptr<CellValues> values_;
    std::unique_ptr<CellStyler> styler_;
    std::unique_ptr<GroupOutline> outline_;
    std::unique_ptr<ColumnSelection> selection_;
    std::unique_ptr<RangeFrame> range_;
    std::unique_ptr<EditSession> editing_;
    std::unique_ptr<DropDownList> dropDown_;
};

}  // namespace vtl
