/*
 * Looks after a control's named print records and the font substitutions within each. The default
 * record is remembered by name, so renaming and removing have to keep that name in step with the
 * list.
 */
#include "objects/printing/print_info_list.h"

#include "framework/server/server_module.h"

namespace vtl {
namespace {

auto Replaces(const RcString& font) {
    return [&font](const FontSubstitution& pair) { return LocaleCompareNoCase(pair.unavailable, font) == 0; };
}

}  // namespace

void PrintInfoData::SubstituteFont(const RcString& unavailable, const RcString& substitute) {
    // Dropping the old pair first leaves at most one for each font, so a lookup need not choose.
    std::erase_if(substitutions, Replaces(unavailable));
    if (!substitute.IsEmpty()) substitutions.push_back({unavailable, substitute});
}

RcString PrintInfoData::GetSubstituteFont(const RcString& unavailable) const {
    const auto found = std::ranges::find_if(substitutions, Replaces(unavailable));
    return found == substitutions.end() ? unavailable : found->substitute;
}

std::optional<int> PrintInfoList::FindByName(const RcString& name) const {
    const auto found = std::ranges::find(records_, name, &PrintInfoData::name);
    return found == records_.end() ? std::nullopt : std::optional<int>(found - records_.begin());
}

bool PrintInfoList::Add(const RcString& name) {
    if (name.IsEmpty() || FindByName(name)) return false;
    records_.push_back(std::make_shared<PrintInfoData>(PrintInfoData{.name = name}));
    return true;
}

bool PrintInfoList::Rename(PrintInfoData& record, const RcString& name) {
    // A record's own name must pass here, since FindByName would find the record itself and refuse
    // it.
    if (name.IsEmpty() || name == record.name) return true;
    if (FindByName(name)) return false;
    // Compared before the name changes. A removed record may share its name with a listed one and
    // must not move the default.
    if (Contains(record) && defaultName_ == record.name) defaultName_ = name;
    record.name = name;
    return true;
}

void PrintInfoList::RemoveAt(int index) {
    records_.erase(records_.begin() + index);
    // A name left behind would make a later record of that name the default.
    if (!FindByName(defaultName_)) defaultName_.Clear();
}

bool PrintInfoList::IsDefault(const PrintInfoData& record) const {
    return !records_.empty() && records_[DefaultIndex()].get() == &record;
}

void PrintInfoList::SetDefault(const PrintInfoData& record, bool isDefault) {
    if (isDefault && Contains(record)) defaultName_ = record.name;
    // The default falls back to the first record, so clearing it on that record changes nothing.
    if (!isDefault && IsDefault(record)) defaultName_.Clear();
}

bool PrintInfoList::Contains(const PrintInfoData& record) const {
    return std::ranges::any_of(records_, [&](const auto& held) { return held.get() == &record; });
}

}  // namespace vtl
