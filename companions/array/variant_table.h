#pragma once

#include <cstdint>
#include <deque>

#include "framework/win32/variant.h"

namespace vtl {

/// The indexes of one dimension.
struct IndexRange {
    /// False when `upper` lies more than one below `lower`, or when the indexes are too many to count.
    static bool IsValid(std::int64_t lower, std::int64_t upper);
    static IndexRange Between(LONG lower, LONG upper) {
        return {lower, static_cast<LONG>(std::int64_t{upper} - lower + 1)};
    }

    LONG Upper() const { return lower + (count - 1); }
    bool Contains(LONG index) const { return index >= lower && index <= Upper(); }
    bool operator==(const IndexRange&) const = default;

    LONG lower = 0;
    LONG count = 0;
};

/// Rows of VARIANTs, stored row after row. Appending a row takes constant time and leaves no spare capacity to speak
/// of. Indexes must be in range; a table too large for memory throws std::bad_alloc and stays as it was.
///
/// An element may hold an object whose release runs a script that uses the table, so what is removed is destroyed only
/// once the table is whole again.
class VariantTable {
public:
    IndexRange Rows() const { return rows_; }
    IndexRange Columns() const { return columns_; }
    Variant& At(LONG row, LONG column) { return cells_[Offset(row) + (column - columns_.lower)]; }

    /// The elements inside the new ranges keep their values.
    void Reshape(IndexRange rows, IndexRange columns);
    void Clear();
    void InsertRow(LONG row);
    void DeleteRow(LONG row);
    void InsertColumn(LONG column);
    void DeleteColumn(LONG column);

private:
    using Cells = std::deque<Variant>;

    size_t Offset(LONG row) const { return static_cast<size_t>(row - rows_.lower) * columns_.count; }
    /// Moves each element that stays to the column which `place` gives for its own.
    template <class Place>
    void Rebuild(IndexRange rows, IndexRange columns, Place place);

    IndexRange rows_;
    IndexRange columns_;
    Cells cells_;
};

}  // namespace vtl
