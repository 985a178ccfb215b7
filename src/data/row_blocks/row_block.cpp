#include "data/row_blocks/row_block.h"

#include <array>
#include <limits>

#include "framework/win32/guard.h"

namespace vtl {
namespace {

SAFEARRAYBOUND Dimension(LONG count) { return {.cElements = static_cast<ULONG>(count), .lLbound = 0}; }

}  // namespace

RowBlock::RowBlock(int rows, int columns)
    : columns_(columns), array_(VT_VARIANT, std::array{Dimension(columns + 1), Dimension(rows)}) {}

HRESULT RowBlock::Lock() {
    if (!locked_) VTL_RETURN_IF_FAILED(SafeArrayLock(array_.Get()));
    locked_ = true;
    return S_OK;
}

HRESULT RowBlock::Unlock() { return std::exchange(locked_, false) ? SafeArrayUnlock(array_.Get()) : S_OK; }

LONG RowBlock::GetRowCount() { return static_cast<LONG>(ElementCount(array_.Get()) / (columns_ + 1)); }

VARIANT* RowBlock::GetValuePtr(LONG row, short column) {
    return column >= 0 && column < columns_ ? Element(row, column + 1) : nullptr;
}

VARIANT* RowBlock::Element(LONG row, LONG index) {
    if (row < 0 || row >= GetRowCount() || FAILED(Lock())) return nullptr;
    return &array_.Elements<VARIANT>()[row * (columns_ + 1) + index];
}

HRESULT RowBlock::Resize(LONG rows) {
    if (rows < 0) return E_INVALIDARG;
    // The platform works out an array's size in 32 bits.
    const std::int64_t bytes = std::int64_t{rows} * (columns_ + 1) * std::int64_t{sizeof(VARIANT)};
    if (bytes > std::numeric_limits<LONG>::max()) return E_OUTOFMEMORY;
    SAFEARRAYBOUND bound = Dimension(rows);
    return SafeArrayRedim(array_.Get(), &bound);
}

}  // namespace vtl
