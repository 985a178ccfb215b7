#include "grid/style/style_table.h"

#include <algorithm>

#include "grid/style/style_values.h"

namespace vtl {

StyleTable::StyleTable() : named_(*this) {}

StyleTable::~StyleTable() { Clear(); }

void StyleTable::Add(GridStyle& style, const GridStyle* parent) {
    while (firstFree_ < slots_.size() && slots_[firstFree_]) ++firstFree_;
    Enter(style, static_cast<int>(firstFree_));
    if (parent) style.SetParent(parent->Id());
}

void StyleTable::AddFromRecord(GridStyle& style, const StyleAttributes& record) {
    Enter(style, record.id);
    CopyStyleValues(style.own_, record, style_mask::Values);
    if (record.mask & style_mask::FontGroup) style.own_.font = fonts_.Acquire(record.font);
    style.mask_ = record.mask;
}

void StyleTable::Enter(GridStyle& style, int id) {
    if (static_cast<std::size_t>(id) >= slots_.size()) slots_.resize(id + 1);
    slots_[id] = &style;
    style.table_ = this;
    style.id_ = id;
    style.inheritance_ = {};
}

void StyleTable::Adopt(std::unique_ptr<GridStyle> style) { adopted_.push_back(std::move(style)); }

void StyleTable::Remove(GridStyle& style) {
    const int id = style.id_;
    slots_[id] = nullptr;
    firstFree_ = std::min<std::size_t>(firstFree_, id);
    if (root_ == &style) root_ = nullptr;
    if (style.hasHeirs_) {
        for (GridStyle* heir : slots_) {
            if (heir && heir->parent_ == id) heir->parent_ = root_ ? root_->Id() : NoStyleLink;
        }
    }
    style.MakeEmpty();
    NoteChange();
}

void StyleTable::Clear() {
    for (GridStyle* style : slots_) {
        if (style) style->MakeEmpty();
    }
    slots_.clear();
    firstFree_ = 0;
    root_ = nullptr;
    named_.FreeAll();
    adopted_.clear();
    NoteChange();
}

GridStyle* StyleTable::Find(int id) const {
    return static_cast<std::size_t>(id) < slots_.size() ? slots_[id] : nullptr;
}

}  // namespace vtl
