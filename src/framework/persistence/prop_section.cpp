/*
 * Keeps the values in a vector, in the order of their first setting, beside a map from id to index
 * that spares a search. SetValue and Clear must change both together. Names live in a dictionary
 * of their own, and FindName rebuilds its index from id to name only after SetName has added one.
 */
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
        // A replaced value keeps its place: setting 5, 7 and 5 again leaves the order 5, 7.
        values_[found->second].value = std::move(value);
        return;
    }
    values_.push_back({id, std::move(value)});
    positions_.emplace(id, values_.size() - 1);
}

std::string_view PropSection::FindName(DISPID id) const {
    // Built when first asked after a change: a load sets every name and asks for none.
    if (!namesIndexed_) {
        firstNames_.clear();
        // emplace ignores an id that is already there, so the first name in the dictionary's order
        // wins.
        for (size_t index = 0; index < names_.Count(); ++index)
            firstNames_.emplace(*names_.GetAt(index), names_.KeyAt(index));
        namesIndexed_ = true;
    }
    const auto found = firstNames_.find(id);
    return found == firstNames_.end() ? std::string_view{} : found->second;
}

bool PropSection::SetName(DISPID id, std::string_view name) {
    if (!names_.Add(name, id)) return false;
    namesIndexed_ = false;
    return true;
}

void PropSection::SetNamedValue(DISPID id, std::string_view name, Variant value) {
    SetValue(id, std::move(value));
    SetName(id, name);
}

void PropSection::Clear() {
    names_.Clear();
    firstNames_.clear();
    // The index holds views into the dictionary, so both are emptied together. An empty index is
    // then up to date.
    namesIndexed_ = true;
    positions_.clear();
    values_.clear();
}

}  // namespace vtl
