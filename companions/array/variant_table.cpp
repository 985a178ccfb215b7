#include "companions/array/variant_table.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace vtl {
namespace {

/// More than the address space of a 32-bit process has room for.
constexpr std::int64_t MostCells = 1 << 27;

size_t CellCount(IndexRange rows, IndexRange columns) {
    const std::int64_t count = std::int64_t{rows.count} * columns.count;
    if (count > MostCells) throw std::bad_alloc();
    return static_cast<size_t>(count);
}

}  // namespace

bool IndexRange::IsValid(std::int64_t lower, std::int64_t upper) {
    return std::in_range<LONG>(upper) && upper >= lower - 1 && upper - lower < std::numeric_limits<LONG>::max();
}

template <class Place>
void VariantTable::Rebuild(IndexRange rows, IndexRange columns, Place place) {
    VariantTable rebuilt;
    rebuilt.rows_ = rows;
    rebuilt.columns_ = columns;
    rebuilt.cells_.resize(CellCount(rows, columns));
    for (size_t index = 0; index < cells_.size(); ++index) {
        const LONG row = rows_.lower + static_cast<LONG>(index / columns_.count);
        const std::optional<LONG> column = place(columns_.lower + static_cast<LONG>(index % columns_.count));
        if (rows.Contains(row) && column && columns.Contains(*column))
            rebuilt.At(row, *column) = std::move(cells_[index]);
    }
    rows_ = rows;
    columns_ = columns;
    cells_.swap(rebuilt.cells_);
}

void VariantTable::Reshape(IndexRange rows, IndexRange columns) {
    if (columns != columns_ || rows.lower != rows_.lower || rows.count < rows_.count) {
        return Rebuild(rows, columns, [](LONG column) { return column; });
    }
    cells_.resize(CellCount(rows, columns));
    rows_ = rows;
}

void VariantTable::Clear() {
    Rebuild(rows_, columns_, [](LONG) { return std::nullopt; });
}

void VariantTable::InsertRow(LONG row) {
    const size_t formerSize = cells_.size();
    Reshape({rows_.lower, rows_.count + 1}, columns_);
    std::rotate(cells_.begin() + Offset(row), cells_.begin() + formerSize, cells_.end());
}

void VariantTable::DeleteRow(LONG row) {
    const auto first = cells_.begin() + Offset(row);
    const auto last = first + columns_.count;
    const std::vector<Variant> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    cells_.erase(first, last);
    --rows_.count;
}

void VariantTable::InsertColumn(LONG inserted) {
    Rebuild(rows_, {columns_.lower, columns_.count + 1}, [&](LONG column) { return column + (column >= inserted); });
}

void VariantTable::DeleteColumn(LONG deleted) {
    Rebuild(rows_, {columns_.lower, columns_.count - 1}, [&](LONG column) -> std::optional<LONG> {
        if (column == deleted) return std::nullopt;
        return column - (column > deleted);
    });
}

}  // namespace vtl
