#pragma once

#include <memory>
#include <span>
#include <vector>

#include "grid/style/font_cache.h"
#include "grid/style/grid_style.h"
#include "grid/style/named_style_table.h"

namespace vtl {

/// Finds every style of one grid by its id. Styles belong to the grid, its splits, their columns and the named-style
/// table, and leave the table when they are destroyed; the table must outlive them.
class StyleTable {
public:
    StyleTable();
    ~StyleTable();
    StyleTable(const StyleTable&) = delete;
    StyleTable& operator=(const StyleTable&) = delete;

    /// Enters a free-standing style under the lowest free id.
    void Add(GridStyle& style, const GridStyle* parent);
    /// Enters a free-standing style under an id that is free, with these attributes as its own.
    void AddFromRecord(GridStyle& style, const StyleAttributes& record);
    /// Takes charge of a loaded style that only serves as the ancestor of others.
    void Adopt(std::unique_ptr<GridStyle> style);
    /// Frees the style's id. Its heirs go to the root.
    void Remove(GridStyle& style);
    /// Destroys the named and adopted styles, and leaves all others free-standing and empty.
    void Clear();
    /// Makes room for the ids below this one, as a load knows how many it brings.
    void ReserveIds(std::size_t ids) { slots_.reserve(ids); }

    /// Null for a free or unknown id.
    GridStyle* Find(int id) const;
    /// The styles in the order of their ids, with null for a free id.
    std::span<GridStyle* const> Slots() const { return slots_; }

    const GridStyle* Root() const { return root_; }
    void SetRoot(const GridStyle& root) { root_ = &root; }

    FontCache& Fonts() { return fonts_; }
    NamedStyleTable& Named() { return named_; }
    const NamedStyleTable& Named() const { return named_; }

    /// Grows with every change to a style of the table, for those who keep resolved values.
    std::uint64_t Revision() const { return revision_; }
    void NoteChange() { ++revision_; }

private:
    void Enter(GridStyle& style, int id);

    std::vector<GridStyle*> slots_;
    std::size_t firstFree_ = 0;  ///< No id below this one is free.
    std::uint64_t revision_ = 1;
    const GridStyle* root_ = nullptr;
    FontCache fonts_;
    NamedStyleTable named_;
    std::vector<std::unique_ptr<GridStyle>> adopted_;
};

}  // namespace vtl
