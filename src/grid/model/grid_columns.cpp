#include "grid/model/grid_columns.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "grid/api/records.h"
#include "grid/model/column_table.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

void RemoveFromSplit(Split& split, int index) {
    const int position = split.Columns().RemoveColumn(index);
    // When the current column itself goes, the one that takes its place becomes current.
    int& current = split.current.column;
    if (position != 0 && position < current) --current;
    current = std::min(current, split.Columns().GetCount());
    if (split.Selection().anchor != 0) split.Selection().NormalizeSelectionRange();
}

int CountLinked(const ColumnTable& table, int master) {
    int count = 0;
    for (int column = 1; column <= table.GetCount(); ++column) {
        if (table.GetLink(column) == master) ++count;
    }
    return count;
}

int FullIndexOf(const ColumnTable& table, const GridColumn& column) {
    for (int index = 1; index <= table.GetFullCount(); ++index) {
        if (table.GetFullAt(index) == &column) return index;
    }
    return 0;
}

/// Removes the columns at these full indexes, in ascending order, in one pass, while the alternate numbering is off.
/// Neither the editor nor the owner is asked.
void RemoveColumnsFull(Grid& grid, std::span<const int> places) {
    const std::vector<Split*> splits = grid.Splits().All();
    for (auto& column : grid.Columns().ExtractFull(places)) grid.Retire(std::move(column));
    for (Split* split : splits) {
        int& current = split->current.column;
        split->Columns().RemoveColumns(places, current);
        current = std::min(current, split->Columns().GetCount());
        if (split->Selection().anchor != 0) split->Selection().NormalizeSelectionRange();
    }
    grid.Layout().RequestLayout();
}

/// Removes a master's linked columns, and answers the number that the master has afterwards; 0 when the owner took it
/// away meanwhile.
int RemoveLinkedColumns(Grid& grid, int master) {
    ColumnTable& table = grid.Columns();
    // The editor of one of them goes first, as for any column that goes, and its owner may change the columns.
    if (table.GetLink(grid.GetCurrentColumn()) == master) {
        const GridColumn& kept = *table.GetFullAt(master);
        grid.CurrentSplit().Editing().RemoveEditor(true);
        if (grid.IsGone()) return 0;
        master = FullIndexOf(table, kept);
        if (master == 0) return 0;
    }
    table.SetLink(0, master);
    for (Split* split : grid.Splits().All()) split->Columns().SetLink(0, split->Columns().FindColumn(master));
    std::vector<int> places;
    for (int index = 1; index <= table.GetFullCount(); ++index) {
        if (table.GetFullAt(index)->link == master) places.push_back(index);
    }
    // All in one pass, since one at a time would renumber every column and link for each.
    if (!places.empty()) RemoveColumnsFull(grid, places);
    return master - CountUpTo(places, master);
}

/// Where a master's `count` new linked columns go, in the full numbering: each before the column at its place.
std::vector<int> PlacesOfLinkedColumns(const ColumnTable& table, int master, int count, int base) {
    if (base == 0) return std::vector<int>(count, master + 1);
    // The nearest earlier master sets the pattern, a column after each of its linked ones; where it has fewer, the
    // rest follow the last of them, or else column `base`.
    int earlier = master - 1;
    while (earlier >= 1 && table.GetLink(earlier) != NoLink) --earlier;
    std::vector<int> places;
    places.reserve(count);
    for (int index = 1; earlier >= 1 && index <= table.GetFullCount() && std::ssize(places) < count; ++index) {
        if (table.GetFullAt(index)->link == earlier) places.push_back(index + 1);
    }
    places.resize(count, places.empty() ? std::clamp(base, 0, table.GetCount()) + 1 : places.back());
    return places;
}

/// Inserts empty columns in one pass, each before the column at the full index beside it; the indexes are in
/// ascending order, and one past the last appends. Any other index needs the alternate numbering off. What may fail
/// comes first.
void InsertColumnsFull(Grid& grid, std::span<const int> places) {
    ColumnTable& table = grid.Columns();
    std::vector<std::unique_ptr<GridColumn>> added(places.size());
    for (auto& column : added) column = std::make_unique<GridColumn>();
    table.Reserve(static_cast<int>(added.size()));
    const std::vector<Split*> splits = grid.Splits().All();
    std::vector<SplitColumnList::NewColumns> records;
    records.reserve(splits.size());
    for (Split* split : splits) records.push_back(split->Columns().PrepareColumns(places));

    table.InsertFull(places, added);
    for (size_t split = 0; split < splits.size(); ++split)
        splits[split]->Columns().InsertColumns(std::move(records[split]), splits[split]->current.column);
    grid.Layout().RequestLayout();
}

void LinkColumn(Grid& grid, int column, int master) {
    grid.Columns().CopyColumn(column, master);
    grid.Columns().SetLink(column, master);
    for (Split* split : grid.Splits().All()) {
        SplitColumnList& list = split->Columns();
        if (grid.options.linksNotFollowed)
            list.CopyRecordKeepingColumn(list.FindColumn(column), list.FindColumn(master));
        list.SetLink(list.FindColumn(column), list.FindColumn(master));
    }
}

}  // namespace

FullNumbering::FullNumbering(Grid& grid) : grid_(grid), wasAlternate_(grid.Columns().IsAlternate()) {
    SetAlternateNumbering(grid_, false);
}

FullNumbering::~FullNumbering() { SetAlternateNumbering(grid_, wasAlternate_); }

void EnsureColumnCount(Grid& grid, int count) {
    const ColumnTable& table = grid.Columns();
    if (count > MaxColumnCount || grid.IsGone()) return;
    // New columns have no links, so each adds one in either numbering. One goes in as any insertion at the end does;
    // more go in one pass, since one at a time would renumber every link for each.
    const int missing = std::min(count - std::min(count, table.GetCount()), MaxColumnCount - table.GetFullCount());
    if (missing == 1) {
        InsertColumn(grid, 0);
    } else if (missing > 1) {
        InsertColumnsFull(grid, std::vector<int>(missing, table.GetFullCount() + 1));
    }
}

void InsertColumn(Grid& grid, int column) {
    ColumnTable& table = grid.Columns();
    if (grid.IsGone() || table.GetFullCount() >= MaxColumnCount) return;
    const int index = table.Contains(column) ? table.FullIndex(column) : table.GetFullCount() + 1;
    const std::vector<Split*> splits = grid.Splits().All();
    table.InsertAt(column);
    size_t ready = 0;
    try {
        for (; ready < splits.size(); ++ready) {
            Split& split = *splits[ready];
            if (split.Columns().InsertColumn(index) <= split.current.column) ++split.current.column;
        }
    } catch (...) {
        // A column that not every split could take, as when memory ran out, leaves the columns as they were. Nothing
        // refers to it yet, so it goes at once.
        for (size_t split = 0; split < ready; ++split) RemoveFromSplit(*splits[split], index);
        table.ExtractFull(index);
        throw;
    }
    grid.Layout().RequestLayout();
}

void RemoveColumn(Grid& grid, int column) {
    // The editor goes first, or its text would end up in the column that moves into this one's place.
    if (column >= 1 && column == grid.GetCurrentColumn()) grid.CurrentSplit().Editing().RemoveEditor(true);

    const int index = grid.Columns().FullIndex(column);
    if (index == 0) return;
    grid.Retire(grid.Columns().Extract(column));
    for (Split* split : grid.Splits().All()) RemoveFromSplit(*split, index);
    grid.Layout().RequestLayout();
}

void RemoveAllColumns(Grid& grid) {
    for (Split* split : grid.Splits().All()) split->ResetColumns();

    // Ending an edit calls the owner, which may have added columns to splits that were empty already.
    for (Split* split : grid.Splits().All()) split->Columns().RemoveAll();
    for (auto& column : grid.Columns().ExtractAll()) grid.Retire(std::move(column));
    grid.groupLevelMax = 0;
}

void ResetColumns(Grid& grid, bool alsoSplits) {
    RemoveAllColumns(grid);
    grid.currentRow = 0;
    grid.reported = {};
    if (alsoSplits) return grid.Splits().ResetSplits(1);
    grid.Layout().LayoutSplits();
}

bool SetLinkedColumnCount(Grid& grid, int master, int count, int base) {
    ColumnTable& table = grid.Columns();
    master = table.FullIndex(master);
    const FullNumbering numbering(grid);
    if (master == 0 || CountLinked(table, master) == count) return false;

    master = RemoveLinkedColumns(grid, master);
    // Ending an edit calls the owner, which may have destroyed the grid or removed the master.
    count = std::min(count, MaxColumnCount - table.GetCount());
    if (grid.IsGone() || !table.Contains(master) || count <= 0) return true;

    // All in one pass, since one at a time would renumber every column and link for each.
    const std::vector<int> places = PlacesOfLinkedColumns(table, master, count, base);
    InsertColumnsFull(grid, places);
    master += CountUpTo(places, master);
    for (int n = 0; n < count; ++n) LinkColumn(grid, places[n] + n, master);
    return true;
}

void SetAlternateNumbering(Grid& grid, bool on) {
    if (on == grid.Columns().IsAlternate()) return;
    grid.Columns().SetAlternate(on);
    // Without a list of the splits, since `FullNumbering` calls this in its destructor, where nothing may fail.
    const SplitSet& splits = grid.Splits();
    for (int index = 0; index < splits.Count(); ++index) {
        splits.At(index)->Columns().SetAlternate(on);
        splits.At(index)->viewport.lastVisibleColumn = grid.Columns().GetCount();
    }
    if (!on) grid.Layout().RequestLayout();
}

void SyncColumnOrder(Grid& grid) {
    const FullNumbering numbering(grid);
    const std::vector<Split*> splits = grid.Splits().All();
    for (int position = 1; position <= grid.Columns().GetCount(); ++position) {
        const int column = grid.CurrentSplit().Columns().GetColumnNumber(position);
        if (column == position) continue;
        grid.Columns().Swap(position, column);
        for (Split* split : splits) split->Columns().SwapColumns(position, column);
    }
}

void ApplyLookupWindowFlag(Grid& grid, const LookupSetting& setting) {
    if (!setting.window) return;
    const ColumnTable& table = grid.Columns();
    // In the full numbering, since the alternate one leaves out the linked columns.
    for (int index = 1; index <= table.GetFullCount(); ++index) {
        GridColumn& column = *table.GetFullAt(index);
        const GridColumn* master = table.GetFullAt(column.link);
        if ((master ? *master : column).lookupWindow != setting.window) continue;
        // A linked column keeps flags of its own, which count while the grid does not follow links.
        column.translatesThroughLookup = (setting.flags & LookupSetting::TranslatesValues) != 0;
        ValueItemFlags flags = column.GetValueItemFlags();
        flags.Set(ValueItemFlags::Translate, setting.flags != 0);
        column.SetValueItemFlags(flags);
    }
}

}  // namespace vtl
