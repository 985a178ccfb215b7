#pragma once

#include <span>
#include <vector>

#include "grid/api/cell_text.h"

namespace vtl {

/// A column's {value, display} pairs, numbered from 0.
class ValueItemList {
public:
    static constexpr int NoItem = -1;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    std::span<const ValueItem> Items() const { return items_; }

    /// Appends when the index is not that of a pair. The default stays with its pair.
    void InsertAt(int index, ValueItem item);
    /// Replaces a pair, or appends one when the index is the count. False for any other index.
    bool SetAt(int index, ValueItem item);
    /// False when there is no such pair.
    bool RemoveAt(int index);
    void Clear();

    /// What a cell shows for a value.
    CellText Translate(const CellText& value) const;
    /// The first pair whose value equals this one, ignoring case; NoItem when there is none.
    int FindByValue(const CellText& value) const;
    /// The pair that a shown or typed text stands for; NoItem when there is none.
    int FindByDisplay(const CellText& text) const;
    /// What a list of choices shows for a pair; empty when there is no such pair.
    CellText GetDisplay(int index) const;

    ValueItemFlags flags;
    /// The pair shown for values that match none. An index outside the list is kept, but means no default.
    int defaultIndex = NoItem;

private:
    std::vector<ValueItem> items_;
};

}  // namespace vtl
