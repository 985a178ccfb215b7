/*
 * Ties each provider reference to the lifetime of one object: a move nulls the source's handle, so
 * that one destructor releases it. Assignment swaps with its by-value argument, and the old
 * reference goes when that argument dies.
 */
#include "data/cursor/row_handles.h"

namespace vtl {

HeldRow::HeldRow(IRowset* rowset, HROW row) : rowset_(rowset), row_(row) {}

HeldRow::HeldRow(const HeldRow& other) : rowset_(other.rowset_), row_(other.row_) {
    // When the provider refuses another reference the copy holds no row, or its destructor would
    // release one that it never got.
    if (row_ && FAILED(rowset_->AddRefRows(1, &row_, nullptr, nullptr))) row_ = DB_NULL_HROW;
}

HeldRow::HeldRow(HeldRow&& other) noexcept
    : rowset_(std::move(other.rowset_)), row_(std::exchange(other.row_, DB_NULL_HROW)) {}

HeldRow& HeldRow::operator=(HeldRow other) noexcept {
    std::swap(rowset_, other.rowset_);
    std::swap(row_, other.row_);
    return *this;
}

HeldRow::~HeldRow() {
    if (row_) rowset_->ReleaseRows(1, &row_, nullptr, nullptr, nullptr);
}

HeldChapter::HeldChapter(IUnknown* rowset, HCHAPTER chapter)
    : rowset_(chapter ? Query<IChapteredRowset>(rowset) : nullptr), chapter_(chapter) {}

HeldChapter::HeldChapter(HeldChapter&& other) noexcept
    : rowset_(std::move(other.rowset_)), chapter_(std::exchange(other.chapter_, DB_NULL_HCHAPTER)) {}

HeldChapter& HeldChapter::operator=(HeldChapter other) noexcept {
    std::swap(rowset_, other.rowset_);
    std::swap(chapter_, other.chapter_);
    return *this;
}

HeldChapter::~HeldChapter() {
    if (rowset_) rowset_->ReleaseChapter(chapter_, nullptr);
}

}  // namespace vtl
