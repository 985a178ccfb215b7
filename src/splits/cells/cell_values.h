#pragma once

#include "grid/api/cell_text.h"

namespace vtl {

class Split;

/// Finds the value that a cell shows: in the editor, in the caches, or by asking the owner.
class CellValues {
public:
    explicit CellValues(Split& split) : split_(split) {}

    /// `cacheIndex` receives the cell's entry in its column's cache, or -1 when the value is not from there.
    CellText GetCellDisplayText(int position, int row, int* cacheIndex = nullptr);
    bool IsCellCached(int position, int row) const;
    /// The value as a text, which is valid until the next call.
    const char* GetCellString(int position, int row);
    /// From the row cache, or else from the owner, for all splits; empty when the row has none.
    CellText GetRowBookmark(int row);
    /// Clears every check box of the current row.
    void UncheckCurrentRow();

private:
    bool IsInView(int position, int row) const;
    const CellText& CachedValue(int position, int row) const;
    CellText EditedValue() const;
    CellText FetchValue(int position, int row);
    void Uncheck(int position);

    Split& split_;
    std::string cellString_;
};

}  // namespace vtl
