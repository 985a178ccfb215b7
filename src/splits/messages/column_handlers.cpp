// The messages about a column's place, width, selection and divider in a split.

#include "grid/api/messages.h"
#include "grid/model/grid_column.h"
#include "grid/window/grid.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/messages/split_routers.h"
#include "splits/mouse/column_sizing.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// A handler that answers what the column list says of the column's position.
template <class Result>
auto Ask(Result (SplitColumnList::*query)(int) const) {
    // The column number is turned into a position at each call, because a move changes the
    // position while the handler stays registered.
    return [query](Split& split, int column) { return (split.Columns().*query)(split.PositionOfColumn(column)); };
}

/// A handler that answers a field of the record that the column shows.
template <class Field>
auto AskEffective(Field SplitColumn::*field) {
    return [field](Split& split, int column) {
        return split.Columns().GetEffective(split.PositionOfColumn(column)).*field;
    };
}

/// A handler that stores a field of the column's own record.
template <class Field>
auto Store(Field SplitColumn::*field) {
    return [field](Split& split, int column, Field value) {
        if (SplitColumn* record = split.Columns().Find(split.PositionOfColumn(column))) record->*field = value;
    };
}

/// A run of positions; both ends are 0 when it is empty.
struct Block {
    // Positions count from 1, which leaves 0 free to mean none.
    int first = 0;
    int last = 0;
};

// Keeps the outermost selected positions and ignores gaps: with 2 and 5 selected it answers 2 to
// 5, though 3 and 4 are not selected.
Block SelectedBlock(const SplitColumnList& columns) {
    Block block;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        if (!columns.IsSelected(position)) continue;
        if (block.first == 0) block.first = position;
        block.last = position;
    }
    return block;
}

/// The positions that go along when one is moved to `target`; none when the move would break up the selection or push
/// it off an end.
std::optional<Block> BlockToMove(const SplitColumnList& columns, int position, int target) {
    const Block alone{position, position};
    // A move inside the selection or between two unselected places takes the one column and keeps
    // the selection whole. Taking 1 to 7 past a selection of 3 to 5 leaves it in one piece at 2 to
    // 4.
    if (columns.IsSelected(position) == columns.IsSelected(target)) return alone;

    const Block selected = SelectedBlock(columns);
    if (columns.IsSelected(position)) {
        const int distance = target - position;
        // With 3 to 5 selected, moving 4 to 7 is a distance of 3 and asks for 6 to 8, which a
        // split of seven columns cannot hold, so nothing moves.
        const bool fits = columns.Contains(selected.first + distance) && columns.Contains(selected.last + distance);
        return fits ? std::optional{selected} : std::nullopt;
    }
    // An unselected column may land on a selected position only by passing the whole block. With 3
    // to 5 selected, 1 may go to 5, which leaves the block at 2 to 4, but not to 4, which would
    // put it between selected columns.
    const bool passesSelection = (target == selected.last && position < selected.first) ||
                                 (target == selected.first && position > selected.last);
    return passesSelection ? std::optional{alone} : std::nullopt;
}

Status MoveColumn(Split& split, int column, int target) {
    SplitColumnList& columns = split.Columns();
    const int position = split.PositionOfColumn(column);
    // One past the end is accepted as the end: of five columns, target 6 means 5, while 7 fails.
    if (target == columns.GetCount() + 1) target = columns.GetCount();
    if (!columns.Contains(position) || !columns.Contains(target)) return Status::Failed;
    if (target == position) return Status::Ok;
    const std::optional<Block> block = BlockToMove(columns, position, target);
    // A move that would harm the selection is not reported as a failure: the caller gets Ok and
    // the order stays.
    if (!block) return Status::Ok;

    // The distance is that of the column asked for, and the block keeps its shape: with 3 to 5 of
    // seven columns selected, taking 4 to 6 moves the block to 5 to 7.
    split.MoveColumns(block->first, block->last, target - position);
    RequestLayout(split);
    return Status::Ok;
}

// Both places must exist. Unlike MoveColumn, it accepts no target past the end and takes no
// account of the selection.
Status SwapColumnPosition(Split& split, int column, int target) {
    SplitColumnList& columns = split.Columns();
    const int position = split.PositionOfColumn(column);
    if (!columns.Contains(position) || !columns.Contains(target)) return Status::Failed;
    columns.Swap(position, target);
    RequestLayout(split);
    return Status::Ok;
}

void AddOrder(SplitRouter& router) {
    router.On(msg::GetColumnPosition, &Split::PositionOfColumn);
    router.On(msg::GetColumnAtPosition,
              [](Split& split, int position) { return split.Columns().GetColumnNumber(position); });
    router.On(msg::SwapColumnPosition, SwapColumnPosition);
    router.On(msg::MoveColumn, MoveColumn);
    router.On(msg::IsColumnVisible, Ask(&SplitColumnList::IsVisible));
    router.On(msg::GetColumnVisible, Ask(&SplitColumnList::GetVisibleBit));
    router.On(msg::SetColumnVisible, [](Split& split, int column, bool visible) {
        if (split.Columns().SetVisible(split.PositionOfColumn(column), visible)) RequestLayout(split);
    });
}

// Compares raw widths before and after, since the setter may store something other than the value
// it was given. A layout is requested only when the stored width has changed.
void SetWidth(Split& split, int column, void (SplitColumnList::*set)(int, int), int value) {
    SplitColumnList& columns = split.Columns();
    const int position = split.PositionOfColumn(column);
    const int before = columns.GetWidthRaw(position);
    (columns.*set)(position, value);
    if (columns.GetWidthRaw(position) != before) RequestLayout(split);
}

Status AutoSizeColumn(Split& split, int column) {
    const SplitColumnList& columns = split.Columns();
    const int position = columns.FindColumn(column);
    // A hidden column or one outside the viewport is refused before the editor is touched.
    if (!split.viewport.HasColumn(position) || !columns.IsVisible(position)) return Status::Refused;
    // The editor is taken away first and put back on the grid's current row at the end, so that it
    // is placed by the new width. Removing it and fitting the column may both end the split, hence
    // the questions in between.
    split.Editing().RemoveEditor(false);
    if (!split.IsGone()) AutoFitColumn(split, position);
    if (!split.IsGone()) split.Editing().PlaceEditor(split.OwnerGrid().currentRow);
    return Status::Ok;
}

void AddWidths(SplitRouter& router) {
    router.On(msg::GetColumnWidth, Ask(&SplitColumnList::GetWidth));
    router.On(msg::SetColumnWidth, [](Split& split, int column, int pixels) {
        // Asking for the width that GetColumnWidth already answers leaves the stored extent as it
        // is, in whatever form it was set.
        if (pixels == split.Columns().GetWidth(split.PositionOfColumn(column))) return;
        SetWidth(split, column, &SplitColumnList::SetWidth, pixels);
    });
    router.On(msg::GetColumnWidthUnits, Ask(&SplitColumnList::GetWidthUnits));
    router.On(msg::SetColumnWidthUnits, [](Split& split, int column, int units) {
        SetWidth(split, column, &SplitColumnList::SetWidthInUnits, units);
    });
    router.On(msg::GetColumnWidthPixels, Ask(&SplitColumnList::GetWidthPixels));
    router.On(msg::SetColumnWidthPixels, [](Split& split, int column, int value) {
        SetWidth(split, column, &SplitColumnList::SetWidthValue, value);
    });
    router.On(msg::GetColumnExtent, [](Split& split, int column, ExtentMode mode) {
        return static_cast<std::uint32_t>(split.Columns().GetAt(split.PositionOfColumn(column)).width.Get(mode));
    });
    router.On(msg::SetRawColumnExtent, [](Split& split, int column, std::uint32_t raw) {
        SetWidth(split, column, &SplitColumnList::SetWidthRaw, static_cast<int>(raw));
    });
    router.On(msg::GetColumnMinWidth,
              [](Split& split, int column) { return split.Columns().GetAt(split.PositionOfColumn(column)).minWidth; });
    router.On(msg::SetColumnMinWidth, Store(&SplitColumn::minWidth));
}

void SelectColumn(Split& split, int column, bool selected) {
    // A negative number names a position instead of a column: -3 is position 3. INT_MIN is raised
    // to -INT_MAX first, because its negation does not fit in an int.
    const int position = column < 0 ? -std::max(column, -INT_MAX) : split.PositionOfColumn(column);
    SplitColumn* record = split.Columns().Find(position);
    if (record && ChangeSetting(record->flags.selected, selected)) split.Invalidator().InvalidateColumns(position);
    // Set even when the selection stayed the same or the column has no record.
    split.Editing().removeAtNextPaint = true;
}

void AddSelection(SplitRouter& router) {
    router.On(msg::IsColumnSelected, Ask(&SplitColumnList::IsSelected));
    router.On(msg::SelectColumn, SelectColumn);
    router.On(msg::GetFirstSelectedPosition, [](Split& split) { return SelectedBlock(split.Columns()).first; });
    router.On(msg::GetLastSelectedPosition, [](Split& split) { return SelectedBlock(split.Columns()).last; });
    router.On(msg::ClearColumnSelection, [](Split& split) { split.Selection().ClearColumnSelection(true); });
}

auto StoreDividerColor(COLORREF SplitColumn::*field) {
    return [field](Split& split, int column, OLE_COLOR color) {
        const int position = split.PositionOfColumn(column);
        SplitColumn* record = split.Columns().Find(position);
        // The colour on show decides whether there is anything to do, but the new one goes into
        // the column's own record, not into one it is linked to.
        if (!record || split.Columns().GetEffective(position).*field == color) return;
        record->*field = color;
        split.Invalidator().InvalidateFromColumn(position);
    };
}

void AddDividers(SplitRouter& router) {
    router.On(msg::GetColumnDividerStyle, AskEffective(&SplitColumn::dividerStyle));
    router.On(msg::SetColumnDividerStyle, [](Split& split, int column, DividerStyle style) {
        SplitColumnList& columns = split.Columns();
        const int position = split.PositionOfColumn(column);
        if (columns.GetEffective(position).dividerStyle == style) return;
        // A divider of another width moves the columns after it.
        if (columns.SetDividerStyle(position, style)) RequestLayout(split);
    });
    router.On(msg::GetColumnVertColor, AskEffective(&SplitColumn::vertColor));
    router.On(msg::SetColumnVertColor, StoreDividerColor(&SplitColumn::vertColor));
    router.On(msg::GetColumnDividerColor, AskEffective(&SplitColumn::dividerColor));
    router.On(msg::SetColumnDividerColor, StoreDividerColor(&SplitColumn::dividerColor));
}

// Sends the grid column's maxLength rather than the length in the message, and only to the editor
// of the current column while no edit is under way.
void LimitEditorText(Split& split, int column, int /*length*/) {
    const CellEditor* editor = split.Editing().Editor();
    const int position = split.Columns().FindColumn(column);
    if (!editor || split.Editing().IsEditing() || position != split.current.column) return;
    editor->Send(EM_LIMITTEXT, split.Columns().GetGridColumn(position).maxLength, 0);
}

}  // namespace

// AutoSizeColumn alone goes to laidOut: it depends on which columns the viewport holds and it
// places the editor. The other handlers here register with settings.
void AddSplitColumnHandlers(SplitRouters& routers) {
    SplitRouter& router = routers.settings;
    AddOrder(router);
    AddWidths(router);
    AddSelection(router);
    AddDividers(router);
    router.On(msg::GetColumnEditMode, AskEffective(&SplitColumn::editMode));
    router.On(msg::SetColumnEditMode, [](Split& split, int column, EditMode mode) {
        // A code that names no mode is refused: the column keeps a mode that its editor knows.
        if (mode < EditMode::Plain || mode > EditMode::Grow) return;
        // Store makes a handler, which is called here at once, so a column without a record drops
        // the mode as it does for the other stored fields.
        Store (&SplitColumn::editMode)(split, column, mode);
    });
    router.On(msg::SetColumnMaxLength, LimitEditorText);
    routers.laidOut.On(msg::AutoSizeColumn, AutoSizeColumn);
}

}  // namespace vtl
