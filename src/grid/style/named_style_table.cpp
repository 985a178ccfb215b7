#include "grid/style/named_style_table.h"

#include <algorithm>

#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

NamedStyleTable::NamedStyleTable(StyleTable& styles) : styles_(styles), entries_(FirstEntry) {}

GridStyle* NamedStyleTable::FindNamed(std::string_view name) const {
    const auto found = indexes_.find(StyleNameKey(name));
    return found == indexes_.end() ? nullptr : entries_[found->second].style.get();
}

GridStyle* NamedStyleTable::GetNamedStyle(int index) const {
    return index >= FirstEntry && index < EntryCount() ? entries_[index].style.get() : nullptr;
}

std::string_view NamedStyleTable::GetName(int index) const {
    return GetNamedStyle(index) ? entries_[index].name : std::string_view{};
}

GridStyle* NamedStyleTable::CreateNamed(std::string_view name) {
    name = CutStyleName(name);
    if (name.empty() || FindNamed(name)) return nullptr;

    const int index = free_.empty() ? EntryCount() : *free_.begin();
    auto style = std::make_unique<GridStyle>();
    styles_.Add(*style, styles_.Root());
    RegisterNamed(index, name, std::move(style));
    return GetNamedStyle(index);
}

GridStyle* NamedStyleTable::CreateFromTemplate(std::string_view name, GridStyle& model, bool takeAttributes) {
    GridStyle* style = CreateNamed(name);
    if (!style) return nullptr;
    model.SetNamedIndex(style->NamedIndex());
    if (takeAttributes) {
        style->CopyAttributes(model, false, false);
        model.ResetAttributes();
    }
    return style;
}

GridStyle* NamedStyleTable::CreateUnderNormal(std::string_view name) {
    const GridStyle* normal = FindNamed(NormalStyleName);
    GridStyle* style = CreateNamed(name);
    if (style && normal) style->SetParent(normal->Id());
    return style;
}

void NamedStyleTable::RegisterNamed(int index, std::string_view name, std::unique_ptr<GridStyle> style) {
    for (int skipped = EntryCount(); skipped < index; ++skipped) free_.insert(free_.end(), skipped);
    if (index >= EntryCount()) {
        entries_.resize(index + 1);
    } else if (!entries_[index].style) {
        free_.erase(index);
    }
    Entry& entry = entries_[index];
    if (entry.style) {
        indexes_.erase(StyleNameKey(entry.name));
    } else {
        used_.insert(std::ranges::lower_bound(used_, index), index);
    }
    entry = {std::string{name}, std::move(style)};
    indexes_[StyleNameKey(entry.name)] = index;
    entry.style->SetNamedIndex(index);
}

void NamedStyleTable::RemoveEntry(int index) {
    if (!GetNamedStyle(index)) return;
    indexes_.erase(StyleNameKey(entries_[index].name));
    entries_[index] = {};
    used_.erase(std::ranges::lower_bound(used_, index));
    free_.insert(index);
}

void NamedStyleTable::FreeAll() {
    entries_.resize(FirstEntry);
    used_.clear();
    indexes_.clear();
    free_.clear();
}

void NamedStyleTable::Reserve(std::size_t entries) {
    entries_.reserve(entries_.size() + entries);
    used_.reserve(used_.size() + entries);
    indexes_.reserve(indexes_.size() + entries);
}

int NamedStyleTable::OrdinalOfStyle(int styleId) const {
    const GridStyle* style = styles_.Find(styleId);
    const int index = style ? style->NamedIndex() : NoStyleLink;
    if (GetNamedStyle(index) != style || !style) return -1;
    return static_cast<int>(std::ranges::lower_bound(used_, index) - used_.begin());
}

GridStyle* NamedStyleTable::StyleOfOrdinal(int ordinal) const {
    if (ordinal < 0 || ordinal >= CountNamed()) return nullptr;
    return entries_[used_[ordinal]].style.get();
}

}  // namespace vtl
