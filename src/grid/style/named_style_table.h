#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "grid/style/grid_style.h"

namespace vtl {

/// The styles that users know by name. Entry 0 is reserved; names are compared ignoring case.
///
/// Names are found through an index, and the lowest free entry is kept, so that a form of many styles loads, and a
/// script adds styles, in a time that grows with their number and not with its square.
class NamedStyleTable {
public:
    static constexpr int FirstEntry = 1;

    explicit NamedStyleTable(StyleTable& styles);

    GridStyle* FindNamed(std::string_view name) const;
    /// Null for a free or unknown entry.
    GridStyle* GetNamedStyle(int index) const;
    std::string_view GetName(int index) const;
    /// One more than the highest entry index, free entries included.
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    /// A new style under the root, in the first free entry. Null when the name is empty or taken.
    GridStyle* CreateNamed(std::string_view name);
    /// As CreateNamed, with the new style as the named parent of the template, which must not be the root.
    /// With takeAttributes the template's own attributes move to the new style.
    GridStyle* CreateFromTemplate(std::string_view name, GridStyle& model, bool takeAttributes);
    /// As CreateNamed, with "Normal" as the parent when there is such a style.
    GridStyle* CreateUnderNormal(std::string_view name);
    /// Makes a style of the table the entry with that index, whose name must not be in use.
    void RegisterNamed(int index, std::string_view name, std::unique_ptr<GridStyle> style);
    /// Destroys the entry's style too, which no other style may have as its named parent.
    void RemoveEntry(int index);
    void FreeAll();
    /// Makes room for so many more entries, as a load knows how many it brings.
    void Reserve(std::size_t entries);

    /// The number of named styles.
    int CountNamed() const { return static_cast<int>(used_.size()); }
    /// Ordinals count the named styles from 0. -1 when the style has no name.
    int OrdinalOfStyle(int styleId) const;
    GridStyle* StyleOfOrdinal(int ordinal) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<GridStyle> style;
    };

    static constexpr std::size_t LeastBuckets = 16;

    /// The bucket that holds the name, or the empty one where it would go.
    std::size_t BucketOf(std::string_view name) const;
    void Index(int index);
    void Unindex(int index);
    /// Makes the buckets so many that this many names fill at most half of them.
    void FitBuckets(std::size_t names);

    StyleTable& styles_;
    std::vector<Entry> entries_;
    /// The indexes of the entries that hold a style, in order, so that a collection can walk them by ordinal.
    std::vector<int> used_;
    /// The entry indexes of the named styles, placed by the hash of their names and found by probing the buckets
    /// that follow; 0, which is never an entry's, marks an empty bucket. A power of two of them, at most half in use:
    /// a name costs no allocation of its own, so a form of many styles takes no more memory per style than a few.
    std::vector<int> buckets_;
    std::size_t indexed_ = 0;
    /// The entries below the highest that hold no style.
    std::set<int> free_;
};

}  // namespace vtl
