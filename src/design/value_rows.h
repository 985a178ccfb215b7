#pragma once

#include <vector>

#include "grid/api/cell_text.h"

namespace vtl {

/// One value item as the page edits it: the stored value and what is shown in its place. Either may be empty.
struct ValueRow {
    CellText value;
    CellText display;
};

/// The value items of one column while the page edits them, with the row that holds the default item.
class ValueRows {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    /// Rows count from 1; a row past the last is empty.
    const ValueRow& At(int row) const;
    /// The row, appended (with any rows before it) when it lies past the last.
    ValueRow& Make(int row);
    /// An empty row before `row`; the default follows the row that it was.
    void InsertBefore(int row);
    /// The default is cleared when it was that row, and follows its row otherwise.
    void Remove(int row);
    void Clear();

    /// 0 for none.
    int DefaultRow() const { return defaultRow_; }
    void SetDefaultRow(int row) { defaultRow_ = row; }

    /// The rows to store, numbered as they will be stored: those without a value are left out, and a row without a
    /// display shows its value. The index of the default among them, or -1, goes to `defaultIndex`.
    std::vector<ValueItemRecord> Records(int& defaultIndex) const;

private:
    std::vector<ValueRow> rows_;
    int defaultRow_ = 0;
};

}  // namespace vtl
