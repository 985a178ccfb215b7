#include "design/value_rows.h"

namespace vtl {

const ValueRow& ValueRows::At(int row) const {
    static const ValueRow none;
    return row >= 1 && row <= Count() ? rows_[static_cast<size_t>(row - 1)] : none;
}

ValueRow& ValueRows::Make(int row) {
    if (row > Count()) rows_.resize(static_cast<size_t>(row));
    return rows_[static_cast<size_t>(row - 1)];
}

void ValueRows::InsertBefore(int row) {
    if (row < 1 || row > Count()) return;
    rows_.insert(rows_.begin() + (row - 1), ValueRow());
    if (defaultRow_ >= row) ++defaultRow_;
}

void ValueRows::Remove(int row) {
    if (row < 1 || row > Count()) return;
    rows_.erase(rows_.begin() + (row - 1));
    if (defaultRow_ == row) {
        defaultRow_ = 0;
    } else if (defaultRow_ > row) {
        --defaultRow_;
    }
}

void ValueRows::Clear() {
    rows_.clear();
    defaultRow_ = 0;
}

std::vector<ValueItemRecord> ValueRows::Records(int& defaultIndex) const {
    std::vector<ValueItemRecord> records;
    defaultIndex = -1;
    for (int row = 1; row <= Count(); ++row) {
        const ValueRow& each = At(row);
        if (each.value.IsEmpty()) continue;
        if (row == defaultRow_) defaultIndex = static_cast<int>(records.size());
        records.push_back(
            {static_cast<int>(records.size()), each.value, each.display.IsEmpty() ? each.value : each.display});
    }
    return records;
}

}  // namespace vtl
