#include "framework/server/no_case_names.h"

#include "framework/server/server_module.h"

namespace vtl {
namespace {

/// Equal for names that `LocaleCompareNoCase` finds equal; the empty name, which equals only itself, keeps its own.
std::string GroupKey(std::string_view name) {
    if (name.empty()) return {};
    const auto map = [&](LCID locale, std::string* key) {
        return LCMapStringA(locale, LCMAP_SORTKEY | NORM_IGNORECASE, name.data(), static_cast<int>(name.size()),
                            key ? key->data() : nullptr, key ? static_cast<int>(key->size()) : 0);
    };
    // As in the comparison, a locale that this system does not have gives way to the user's.
    LCID locale = ModuleLocale();
    int size = map(locale, nullptr);
    if (size == 0) size = map(locale = LOCALE_USER_DEFAULT, nullptr);
    std::string key(static_cast<size_t>(size), '\0');
    if (size > 0) map(locale, &key);
    return "!" + key;
}

}  // namespace

void NoCaseNames::Add(std::string_view name, int number) {
    if (exact_.empty()) locale_ = ModuleLocale();
    if (!exact_.try_emplace(std::string(name), number).second) return;
    similar_[GroupKey(name)].push_back({std::string(name), number});
}

bool NoCaseNames::Current() const { return exact_.empty() || locale_ == ModuleLocale(); }

void NoCaseNames::Clear() {
    exact_.clear();
    similar_.clear();
}

int NoCaseNames::Find(std::string_view name) const {
    if (const auto found = exact_.find(std::string(name)); found != exact_.end()) return found->second;
    const auto group = similar_.find(GroupKey(name));
    if (group == similar_.end()) return None;
    // The key groups; the comparison decides, so that the answer is the comparison's own.
    for (const Entry& entry : group->second) {
        if (LocaleCompareNoCase(entry.name, name) == 0) return entry.number;
    }
    return None;
}

}  // namespace vtl
