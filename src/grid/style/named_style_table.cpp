#include "grid/style/named_style_table.h"

#include <algorithm>

#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

NamedStyleTable::NamedStyleTable(StyleTable& styles) : styles_(styles), entries_(FirstEntry) {}

GridStyle* NamedStyleTable::FindNamed(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.style && SameStyleName(entry.name, name)) return entry.style.get();
    }
    return nullptr;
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

    int index = FirstEntry;
    while (GetNamedStyle(index)) ++index;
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
    if (index >= EntryCount()) entries_.resize(index + 1);
    if (!entries_[index].style) used_.insert(std::ranges::lower_bound(used_, index), index);
    entries_[index] = {std::string{name}, std::move(style)};
    entries_[index].style->SetNamedIndex(index);
}

void NamedStyleTable::RemoveEntry(int index) {
    if (!GetNamedStyle(index)) return;
    entries_[index] = {};
    used_.erase(std::ranges::lower_bound(used_, index));
}

void NamedStyleTable::FreeAll() {
    entries_.resize(FirstEntry);
    used_.clear();
}

int NamedStyleTable::OrdinalOfStyle(int styleId) const {
    const auto found = std::ranges::find(used_, styleId, [this](int index) { return entries_[index].style->Id(); });
    return found == used_.end() ? -1 : static_cast<int>(found - used_.begin());
}

GridStyle* NamedStyleTable::StyleOfOrdinal(int ordinal) const {
    if (ordinal < 0 || ordinal >= CountNamed()) return nullptr;
    return entries_[used_[ordinal]].style.get();
}

}  // namespace vtl
