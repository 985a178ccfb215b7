/*
 * Answers the messages that read, change, link, save and load the grid's styles. A request is
 * resolved to one style by name, by id or by split and column, and a change to it is shown by
 * marking the style, telling the layout and clearing the mark. Changes that may reach many styles
 * are shown through the root style instead. Cell conditions go another way and invalidate just the
 * cells that the condition can touch. Saving and loading work on a list of slots gathered from the
 * grid, its splits and their columns, and a load also keeps the pixel widths of columns measured
 * in characters.
 */
#include "grid/api/style_messages.h"

#include "framework/win32/global_memory.h"
#include "grid/messages/grid_router.h"
#include "grid/model/column_table.h"
#include "grid/model/grid_columns.h"
#include "grid/model/split_set.h"
#include "grid/style/style_block.h"
#include "grid/style/style_requests.h"
#include "grid/style/style_table.h"
#include "grid/style/style_text.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {

namespace {

NamedStyleTable& Named(Grid& grid) { return grid.AllStyles().Named(); }

// A positive id is looked up in the table of all styles, and split and column play no part. Any
// other id is tried among the grid's own styles first and then as a part of a split: a negative
// split number stops at the grid, 0 takes the current split, and 2 takes the split at index 1. The
// result is null when nothing matches, so callers must test it.
GridStyle* FindStyle(Grid& grid, int id, int splitNumber, int column) {
    if (id > 0) return grid.AllStyles().Find(id);
    if (GridStyle* style = grid.Styles().Find(id)) return style;
    if (splitNumber < 0) return nullptr;
    const Split* split = splitNumber == 0 ? &grid.CurrentSplit() : grid.Splits().At(splitNumber - 1);
    return split ? split->GetStyleForPart(id, column) : nullptr;
}

GridStyle* StyleFromRecord(Grid& grid, const StyleRecord& record) {
    if (record.id == style_id::ByName) return Named(grid).FindNamed(record.name);
    return FindStyle(grid, record.id, record.split, record.column);
}

// The order matters: the layout has to see the mark while it handles the change, and the mark must
// be gone afterwards so that a later change does not count this one again.
void ShowChange(Grid& grid, GridStyle& style, bool affectsLayout) {
    style.MarkChanged(affectsLayout);
    grid.Layout().OnStyleChanged();
    style.ClearChanged();
}

/// For changes that can reach any style.
Status ShowIfDone(Grid& grid, Status status) {
    // The root stands for all the styles here, and the layout is taken to be affected because the
    // caller does not know which attributes changed. A failed status shows nothing.
    if (status == Status::Ok) ShowChange(grid, grid.Styles().root, true);
    return status;
}

Status GetStyle(Grid& grid, StyleRecord& record) {
    const GridStyle* style = StyleFromRecord(grid, record);
    if (style) ReadStyleInto(record, *style);
    return StatusOf(style);
}

Status GetParentStyle(Grid& grid, StyleRecord& record) {
    const GridStyle* style = StyleFromRecord(grid, record);
    const GridStyle* parent = style ? style->Parent() : nullptr;
    // A parent counts only if it has a named parent itself. Otherwise the request fails and the
    // record keeps what the caller put in it.
    if (!parent || !parent->NamedParent()) return Status::Failed;
    ReadStyleInto(record, *parent);
    return Status::Ok;
}

Status SetStyle(Grid& grid, const StyleRecord& record) {
    GridStyle* style = StyleFromRecord(grid, record);
    if (!style) return Status::Failed;
    style->SetFromRecord(record);
    // Only a mask with a bit of the font group says that the layout is affected; other attributes
    // are shown without that.
    ShowChange(grid, *style, (record.mask & style_mask::FontGroup) != 0);
    return Status::Ok;
}

Status ResetStyle(Grid& grid, const StyleRecord& record) {
    GridStyle* style = StyleFromRecord(grid, record);
    if (!style) return Status::Failed;
    style->ResetAttributes();
    // A reset has no mask to tell what was dropped, and a font may be among it, so the layout is
    // taken to be affected.
    ShowChange(grid, *style, true);
    return Status::Ok;
}

Status LinkNamedParent(Grid& grid, const NamedParentRequest& request) {
    GridStyle* style = FindStyle(grid, request.styleId, request.split, request.column);
    if (!style || SetNamedParent(*style, request.namedIndex) != Status::Ok) return Status::Failed;
    ShowChange(grid, *style, true);
    return Status::Ok;
}

// One lookup serves two messages, which differ in the member that answers: the named index or the
// id. An empty name gives NoName without a search, and a name that is not found gives 0.
template <int (GridStyle::*Answer)() const>
int LookUpName(Grid& grid, std::string_view name) {
    if (name.empty()) return style_id::NoName;
    const GridStyle* style = Named(grid).FindNamed(name);
    return style ? (style->*Answer)() : 0;
}

// The record's id field carries an ordinal on the way in, and the style's id comes back in
// namedIndex, or NoStyleLink if there is no such ordinal. The next function goes the opposite way
// through the same two fields.
Status GetStyleIdOfOrdinal(Grid& grid, StyleRecord& record) {
    const GridStyle* style = Named(grid).StyleOfOrdinal(record.id);
    record.namedIndex = style ? style->Id() : NoStyleLink;
    return StatusOf(style);
}

Status GetOrdinalOfStyleId(Grid& grid, StyleRecord& record) {
    record.namedIndex = Named(grid).OrdinalOfStyle(record.id);
    return StatusOf(record.namedIndex >= 0);
}

// Column 0 means all columns, and position then holds the split's current column. For a named
// column, position 0 means that the split does not have it, and nothing is invalidated.
void InvalidateCondition(const Grid& grid, const Split& split, const CellConditionRecord& request) {
    SplitInvalidator& invalidator = split.Invalidator();
    const bool allColumns = request.column == 0;
    const int position = allColumns ? split.current.column : split.Columns().FindColumn(request.column);
    constexpr int InCurrentRow = cell_condition::CurrentCell | cell_condition::HighlightedRow;

    // Normal, or any condition beyond the current cell and the highlighted row, can hold in any
    // row, so the data of all rows is invalidated, in one column or in all.
    if (request.condition == cell_condition::Normal || (request.condition & ~InCurrentRow)) {
        if (allColumns)
            invalidator.InvalidateData(true);
        else if (position != 0)
            invalidator.InvalidateColumns(position);
    } else if (grid.currentRow != 0) {
        // What is left can show only in the current row. With the current column at position 5,
        // CurrentCell for the column at position 3 invalidates nothing, while HighlightedRow for
        // it invalidates its cell in that row. CurrentCell for all columns comes down to the cell
        // at position 5.
        const bool wholeRow = request.condition & cell_condition::HighlightedRow;
        if (wholeRow && allColumns)
            invalidator.InvalidateRow(grid.currentRow);
        else if (position != 0 && (wholeRow || position == split.current.column))
            invalidator.InvalidateCellRange(position, grid.currentRow);
    }
}

template <Status (*Change)(StyleTable&, const CellConditionRecord&)>
Status ChangeConditions(Grid& grid, const CellConditionRecord& request) {
    if (Change(grid.AllStyles(), request) != Status::Ok) return Status::Failed;
    int number = 0;
    for (const Split* split : grid.Splits().All()) {
        // Split 0 in the request reaches every split. The count goes up on the left of the test so
        // that it advances for each split, whichever side decides.
        if (++number == request.split || request.split == 0) InvalidateCondition(grid, *split, request);
    }
    return Status::Ok;
}

// Lists the grid's slots first, then for each split its own slots followed by those of its
// columns. The numbering object lives until the return, so the column counts and lookups of the
// whole walk are made under it. Columns without styles of their own add no slot.
StyleSlots SlotsOf(Grid& grid) {
    const FullNumbering numbering(grid);
    StyleSlots slots;
    grid.Styles().AppendSlots(slots);
    int number = 0;
    for (const Split* split : grid.Splits().All()) {
        split->Styles().AppendSlots(slots, grid.Styles(), ++number);
        SplitColumnList& columns = split->Columns();
        for (int column = 1; column <= columns.GetCount(); ++column) {
            ColumnStyles* styles = columns.FindOwnStyles(columns.FindColumn(column));
            if (styles) styles->AppendSlots(slots, split->Styles(), number, column);
        }
    }
    return slots;
}

void AddNamedStyleMessages(GridRouter& router) {
    router.On(msg::GetNamedStyleCount, [](Grid& grid) { return Named(grid).CountNamed(); });
    router.On(msg::CreateNamedStyle,
              [](Grid& grid, StyleRecord& record) { return CreateNamedStyle(grid.AllStyles(), record, false); });
    // Unlike the plain creation above, this one also tells the layout when it succeeds.
    router.On(msg::CreateNamedStyleFrom, [](Grid& grid, StyleRecord& record) {
        return ShowIfDone(grid, CreateNamedStyle(grid.AllStyles(), record, true));
    });
    router.On(msg::RemoveNamedStyle, [](Grid& grid, const StyleRecord& record) {
        return RemoveNamedStyle(grid.AllStyles(), record.namedIndex);
    });
    router.On(msg::FindNamedIndex, LookUpName<&GridStyle::NamedIndex>);
    router.On(msg::FindNamedStyleId, LookUpName<&GridStyle::Id>);
    router.On(msg::GetStyleIdOfOrdinal, GetStyleIdOfOrdinal);
    router.On(msg::GetOrdinalOfStyleId, GetOrdinalOfStyleId);
    router.On(msg::SetNamedParent, LinkNamedParent);
    router.On(msg::SetStyleParent, [](Grid& grid, const StyleParentRequest& request) {
        return ShowIfDone(grid, SetNamedStyleParent(grid.AllStyles(), request));
    });
    // The operations of the one number that no wParam above chose: the failure, not the system's default answer.
    router.OnRaw(msg::SetStyle.number, [](Grid&, WPARAM, LPARAM) { return static_cast<LRESULT>(Status::Failed); });
}

/// The widths of the columns that count characters of their split's font, which a load of styles may change.
class KeptWidths {
public:
    // Keeps one list per split with one entry per position. Columns not measured in characters get
    // -1 instead of being left out, so that the entry for position p is always at p - 1.
    explicit KeptWidths(Grid& grid) : grid_(grid) {
        for (const Split* split : grid.Splits().All()) {
            const SplitColumnList& columns = split->Columns();
            std::vector<int>& pixels = widths_.emplace_back();
            for (int position = 1; position <= columns.GetCount(); ++position) {
                pixels.push_back(IsInUnits(columns, position) ? columns.GetWidthPixels(position) : -1);
            }
        }
    }

    /// Each such column stays in characters, as many as now come nearest to its former width.
    void PutBack() const {
        std::size_t index = 0;
        for (Split* split : grid_.Splits().All()) {
            // A split or column that was not there when the widths were taken has no entry, so
            // this test and the lower of the two counts below keep the indexes in range.
            if (index == widths_.size()) break;
            // The new font's metrics must be in place before the pixels are turned into
            // characters. A column of 10 characters at 8 pixels was 80 wide; at 10 pixels a
            // character it becomes 8 characters.
            split->RefreshStyleMetrics(false);
            SplitColumnList& columns = split->Columns();
            const std::vector<int>& pixels = widths_[index++];
            for (int position = 1; position <= std::min<int>(columns.GetCount(), std::ssize(pixels)); ++position) {
                // The unit is tested again because a column may have changed to pixels since; its
                // width is then left as it is.
                if (pixels[position - 1] >= 0 && IsInUnits(columns, position)) {
                    columns.SetWidthPixels(position, pixels[position - 1]);
                }
            }
        }
    }

private:
    static bool IsInUnits(const SplitColumnList& columns, int position) {
        return (static_cast<std::uint32_t>(columns.GetWidthRaw(position)) & RawExtentInUnits) != 0;
    }

    Grid& grid_;
    std::vector<std::vector<int>> widths_;
};

/// Loads styles, and puts the widths that count characters back around it.
template <class Load>
Status LoadKeepingWidths(Grid& grid, Load load) {
    // The widths must be taken before the load runs, while the old fonts still apply. If the load
    // fails, they are not put back and no change is shown.
    const KeptWidths widths(grid);
    const Status status = StatusOf(load());
    if (status == Status::Ok) widths.PutBack();
    return ShowIfDone(grid, status);
}

void AddStorageMessages(GridRouter& router) {
    router.On(msg::SaveStyleBlock, [](Grid& grid) {
        // Detach gives up ownership of the memory, so the receiver of the handle has to free it.
        return GlobalMemory(BuildStyleBlock(CollectStyles(grid.AllStyles(), SlotsOf(grid)))).Detach();
    });
    router.On(msg::SaveStyleText, [](Grid& grid, IPropertyBag* bag) {
        // Without a bag nothing is collected and the answer is false.
        return bag && SaveStylesAsText(grid.AllStyles(), SlotsOf(grid), *bag);
    });
    router.On(msg::LoadStyleBlock, [](Grid& grid, HGLOBAL block) {
        return LoadKeepingWidths(
            grid, [&] { return LoadStyleBlock(grid.AllStyles(), SlotsOf(grid), GlobalView(block).Bytes()); });
    });
    router.On(msg::LoadStyleText, [](Grid& grid, SAFEARRAY* lines) {
        return LoadKeepingWidths(grid, [&] { return LoadStyleText(grid.AllStyles(), SlotsOf(grid), lines); });
    });
}

}  // namespace

void AddStyleMessages(GridRouter& router) {
    router.On(msg::GetStyle, GetStyle);
    router.On(msg::GetParentStyle, GetParentStyle);
    router.On(msg::SetStyle, SetStyle);
    router.On(msg::MergeStyle,
              [](Grid& grid, StyleRecord& record) { return MergeStyleInto(record, grid.AllStyles()); });
    router.On(msg::ResetStyle, ResetStyle);
    router.On(msg::AddCellCondition, ChangeConditions<AddCellCondition>);
    router.On(msg::RemoveCellConditions, ChangeConditions<RemoveCellConditions>);
    AddNamedStyleMessages(router);
    AddStorageMessages(router);
}

}  // namespace vtl
