#include "framework/persistence/prop_section.h"

namespace vtl {

const Variant* PropSection::FindValue(DISPID id) const {
    const auto found = positions_.find(id);
    return found == positions_.end() ? nullptr : &values_[found->second].value;
}

bool PropSection::GetValue(DISPID id, Variant& value) const {
    const Variant* found = FindValue(id);
    value = found ? *found : Variant();
    return found != nullptr;
}

void PropSection::SetValue(DISPID id, Variant value) {
    if (const auto found = positions_.find(id); found != positions_.end()) {
        values_[found->second].value = std::move(value);
        return;
    }
    values_.push_back({id, std::move(value)});
    positions_.emplace(id, values_.size() - 1);
}

std::string_view PropSection::FindName(DISPID id) const {
    const auto found = firstNames_.find(id);
    return found == firstNames_.end() ? std::string_view{} : found->second;
}

bool PropSection::SetName(DISPID id, std::string_view name) {
    // The keys of the dictionary stay where they are, so the first name in byte order can be kept by view.
    const auto kept = names_.AddKeyed(name, id);
    if (!kept) return false;
    auto [first, added] = firstNames_.emplace(id, *kept);
    if (!added && *kept < first->second) first->second = *kept;
    return true;
}

void PropSection::SetNamedValue(DISPID id, std::string_view name, Variant value) {
    SetValue(id, std::move(value));
    SetName(id, name);
}

void PropSection::Clear() {
    names_.Clear();
    firstNames_.clear();
    positions_.clear();
    values_.clear();
}

}  // namespace vtl
