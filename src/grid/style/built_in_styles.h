#pragma once

#include <vector>

#include "grid/style/grid_style.h"

namespace vtl {

/// A built-in style and the address by which stored forms know it.
struct StyleSlot {
    int pseudoId = style_id::Root;
    int split = 0;   ///< 1-based; 0 for a grid style.
    int column = 0;  ///< The column number; 0 unless it is a column style.
    GridStyle* style = nullptr;
    const GridStyle* usualParent = nullptr;
};

/// A grid's built-in styles in the order in which they are saved: the grid's, then each split's followed by those of
/// its columns.
using StyleSlots = std::vector<StyleSlot>;

/// Gives a style the attributes that it has in a new grid.
void SetDefaultAttributes(GridStyle& style, int pseudoId);

/// The twelve styles that a grid has, and each of its splits again.
struct PartStyles {
    PartStyles(const PartStyles&) = delete;

    GridStyle normal;
    GridStyle caption;
    GridStyle heading;
    GridStyle footer;
    GridStyle inactive;
    GridStyle selected;
    GridStyle editor;
    GridStyle highlightRow;
    GridStyle evenRow;
    GridStyle oddRow;
    GridStyle recordSelector;
    GridStyle filterBar;

protected:
    PartStyles() = default;
};

/// A grid's styles, with their default attributes.
struct GridStyles : PartStyles {
    explicit GridStyles(StyleTable& table);

    /// Null unless the pseudo id is that of a grid style other than the root.
    GridStyle* Find(int pseudoId);
    void AppendSlots(StyleSlots& slots);

    GridStyle root;
};

/// A split's styles, each inheriting from the grid's style of the same part.
struct SplitStyles : PartStyles {
    SplitStyles(StyleTable& table, const GridStyles& grid);

    /// Null unless the pseudo id is that of a split style.
    GridStyle* Find(int pseudoId);
    /// Takes the attributes, parents and named parents of another split's styles.
    void CopyFrom(const SplitStyles& source);
    void AppendSlots(StyleSlots& slots, const GridStyles& grid, int split);
};

/// The styles of one column in one split, each inheriting from the split's style of the same part.
struct ColumnStyles {
    ColumnStyles(StyleTable& table, const SplitStyles& split);
    ColumnStyles(const ColumnStyles&) = delete;

    /// Null unless the pseudo id is that of a column style.
    GridStyle* Find(int pseudoId);
    /// Takes the attributes and named parents of another column's styles, but not their parents.
    void CopyFrom(const ColumnStyles& source);
    void AppendSlots(StyleSlots& slots, const SplitStyles& parents, int split, int column);

    GridStyle normal;
    GridStyle heading;
    GridStyle footer;
    GridStyle editor;
};

}  // namespace vtl
