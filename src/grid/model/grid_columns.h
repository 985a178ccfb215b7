#pragma once

/// Changes to a grid's set of columns, which keep the column table and every split's column list in step.

namespace vtl {

class Grid;
struct LookupSetting;

/// Appends empty columns until the grid has `count` of them; a count above the maximum adds none.
void EnsureColumnCount(Grid& grid, int count);
/// Inserts an empty column as number `column`; 0, or a number past the end, appends.
void InsertColumn(Grid& grid, int column);
/// Does nothing when there is no such column.
void RemoveColumn(Grid& grid, int column);
/// Empties the column table and every split, without laying out.
void RemoveAllColumns(Grid& grid);
/// Removes every column, with `alsoSplits` leaving a single new split, and forgets the current cell.
void ResetColumns(Grid& grid, bool alsoSplits);
/// Gives `master` that many linked copies: directly after it when `base` is 0, otherwise interleaved with the copies of
/// the columns before it, starting after column `base`. False when nothing changed.
bool SetLinkedColumnCount(Grid& grid, int master, int count, int base);
/// While on, columns and positions are numbered without the linked columns.
void SetAlternateNumbering(Grid& grid, bool on);
/// Renumbers the columns in the order in which the current split shows them. No split looks any different.
void SyncColumnOrder(Grid& grid);
/// Passes a lookup window's translation flags on to the columns that use the window.
void ApplyLookupWindowFlag(Grid& grid, const LookupSetting& setting);

/// Counts the linked columns in for the length of a scope.
class FullNumbering {
public:
    explicit FullNumbering(Grid& grid);
    ~FullNumbering();

private:
    Grid& grid_;
    bool wasAlternate_;
};

}  // namespace vtl
