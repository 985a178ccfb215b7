#include "splits/cells/cell_cache.h"

#include <algorithm>

#include "grid/api/style_record.h"

namespace vtl {

const CellCache::Entry* CellCache::GetAt(int index) const {
    return Contains(index) && entries_[index].style ? &entries_[index] : nullptr;
}

const CellText& CellCache::GetValueAt(int index) const {
    return Contains(index) ? entries_[index].value : CellText::Empty();
}

CellInsets CellCache::GetExtent(int index) const { return Contains(index) ? entries_[index].insets : CellInsets{}; }

void CellCache::Store(int index, const CellText& value) {
    if (index < 0) return;
    // The value may be one of this cache's own, which growing would move.
    Entry entry;
    entry.value = value;
    if (index >= Count()) entries_.resize(index + 1);
    entries_[index] = std::move(entry);
}

void CellCache::InsertAt(int index, const CellText& value) {
    const CellText inserted = value;
    if (Contains(index)) entries_.emplace(entries_.begin() + index);
    Store(index, inserted);
}

void CellCache::SetStyleAt(int index, int answer, const StyleAttributes& style) {
    if (index < 0) return;
    // A cell may have an empty value, which is not kept, and still a style, which must be, or it is asked again.
    if (index >= Count()) entries_.resize(index + 1);
    entries_[index].style = std::make_shared<StyleAttributes>(style);
    entries_[index].answer = answer;
}

void CellCache::SetInsets(int index, CellInsets insets) {
    if (Contains(index)) entries_[index].insets = insets;
}

void CellCache::Invalidate(int index) {
    if (!Contains(index)) return;
    Entry& entry = entries_[index];
    entry.value.Release();
    if (!entry.style) return;
    StyleAttributes style = *entry.style;
    style.forePicture.Release();
    style.backPicture.Release();
    SetStyleAt(index, entry.answer, style);
}

void CellCache::ForgetStyles() {
    for (Entry& entry : entries_) entry.style.reset();
}

void CellCache::RemoveRange(int first, int count) {
    if (!Contains(first) || count <= 0) return;
    const auto begin = entries_.begin() + first;
    entries_.erase(begin, begin + std::min(count, Count() - first));
}

}  // namespace vtl
