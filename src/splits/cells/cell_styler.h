#pragma once

#include <cstdint>
#include <optional>

#include "framework/win32/platform.h"
#include "grid/api/codes.h"
#include "grid/style/grid_style.h"

namespace vtl {

class Grid;
class Split;
struct CellStyleRequest;

/// What sets a row apart from the others.
struct RowState {
    bool selected = false;
    bool beingEdited = false;
    bool addNew = false;
    bool current = false;
    /// The owner does not want its cells merged with their neighbours.
    bool unmerged = false;
};

/// What a cell's style depends on besides its column and its row.
struct CellCircumstances {
    bool showsSelection = false;
    bool highlighted = false;
    std::optional<std::uint32_t> markColor{};
    /// Of `cell_condition`.
    int conditionFlags = cell_condition::Normal;
};

/// Composes the style that a cell is shown in, asking the owner where it has a say.
class CellStyler {
public:
    explicit CellStyler(Split& split) : split_(split) {}

    RowState GetRowState(int row);
    /// Takes the owner's style for a row, from the cache or by asking, for the cells that are composed next.
    void PrepareRowStyle(int row);
    /// Makes the free-standing `style` that of a cell; false, and `style` untouched, when the cell is out of view.
    bool GetCellStyle(GridStyle& style, int position, int row);
    /// The same for a cell in view whose circumstances and value are known.
    void Compose(GridStyle& style, int position, int row, const CellCircumstances& circumstances,
                 const CellText& value);
    /// Starts a cell's style with the split's own, and that of odd or even rows.
    void BeginStyle(GridStyle& style, int position, int row) const;
    void GetFilterBarStyle(GridStyle& style, bool current) const;
    const GridStyle& AlternatingStyle(int row) const;
    /// The column has conditions, or the owner is asked for the style of each of its cells.
    bool StylesEachCell(int position) const;

    /// What the marquee and the marks make of a cell.
    bool IsCurrentColumn(int position) const;
    bool HighlightsCurrentRow(int position) const;
    int ConditionFlags(int position, int row, bool inCurrentRow, bool selected) const;
    /// What general alignment means in a column, and the alignment that its cells come to.
    CellAlignment GetGeneralAlignment(int position) const;
    CellAlignment GetColumnAlignment(int position) const;
    /// Equal cells of the column are shown as one, so they take no style from their rows.
    bool MergesCells(int position) const;

    /// Makes the free-standing `style` that of the editor and the drop-down list.
    void GetEditorStyle(GridStyle& style);
    /// Sets a DC up for them, and answers the brush for their background.
    HBRUSH PrepareEditorColours(HDC dc);

private:
    void ApplyFetchedCellStyle(GridStyle& style, int position, int row, int conditionFlags);

    Split& split_;
    /// What the owner has set for `preparedRow_`.
    GridStyle rowStyle_;
    int preparedRow_ = 0;
};

/// Composes the style of a cell that need not be in view.
Status GetCellStyleForCaller(Grid& grid, CellStyleRequest& request);

}  // namespace vtl
