#pragma once

#include <memory>
#include <vector>

#include "grid/api/cell_text.h"

namespace vtl {

struct StyleAttributes;

/// How far the owner wants a cell's contents set in from its sides, in tenths of the average character width.
struct CellInsets {
    int left = 0;
    int right = 0;
};

/// The owner's answers for the rows on show, from 0 at the first visible row. Storing grows the cache to reach an
/// entry; an index outside it reads as nothing there, and a negative one is ignored.
class CellCache {
public:
    struct Entry {
        /// A cell's value, or a row's bookmark.
        CellText value;
        /// The style that the owner gave; null until it has been asked.
        std::shared_ptr<const StyleAttributes> style;
        /// The condition flags that a cell's style was asked for, or the owner's word on a row's.
        int answer = 0;
        CellInsets insets;
    };

    int Count() const { return static_cast<int>(entries_.size()); }
    /// The entry, provided that it has a style; else null.
    const Entry* GetAt(int index) const;
    const CellText& GetValueAt(int index) const;
    CellInsets GetExtent(int index) const;

    /// Starts the entry afresh with this value, growing the cache to reach it.
    void Store(int index, const CellText& value);
    void InsertAt(int index, const CellText& value);
    /// Grows the cache to reach the entry, as `Store` does.
    void SetStyleAt(int index, int answer, const StyleAttributes& style);
    void SetInsets(int index, CellInsets insets);

    /// Drops the entry's value and its style's pictures; the rest of the style lasts until the next `Store`.
    void Invalidate(int index);
    /// Has the owner asked for every style again.
    void ForgetStyles();
    void RemoveAt(int index) { RemoveRange(index, 1); }
    void RemoveRange(int first, int count);
    void Clear() { entries_.clear(); }

private:
    bool Contains(int index) const { return index >= 0 && index < Count(); }

    std::vector<Entry> entries_;
};

}  // namespace vtl
