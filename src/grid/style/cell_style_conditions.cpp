/*
 * Picks a style for a cell by its state flags and text. Match walks the conditions in list order
 * and stops at the first that holds. Both adders end in AddCondition, which keeps the list free of
 * equal conditions, while the removers drop every condition that fits their arguments.
 */
#include "grid/style/cell_style_conditions.h"

#include <algorithm>

namespace vtl {

bool CellStyleCondition::Equals(const CellStyleCondition& other) const {
    return condition == other.condition && GetKind() == other.GetKind() && pattern == other.pattern;
}

bool CellStyleCondition::Holds(int flags, const char* text) const {
    if (!regex) return condition == flags;
    // A condition of 3 holds here for flags of 1, since 3 & 1 is 1, where a plain one would not.
    // The equality test covers a condition of 0 with flags of 0, for which the AND gives 0.
    const bool stateFits = condition == flags || (condition & flags) != 0 || condition == cell_condition::All;
    return stateFits && text && regex->Search(text);
}

const GridStyle* CellStyleConditions::Match(int flags, const char* text) const {
    for (const auto& condition : conditions_) {
        if (condition->Holds(flags, text)) return &condition->style;
    }
    return nullptr;
}

void CellStyleConditions::AddCellStyle(int condition, const GridStyle& style) {
    AddCondition(std::make_unique<CellStyleCondition>(condition, style));
}

bool CellStyleConditions::AddRegexCellStyle(int condition, std::string_view pattern, const GridStyle& style) {
    auto regex = Regex::Compile(pattern);
    if (!regex) return false;
    AddCondition(std::make_unique<CellStyleCondition>(condition, style, std::string{pattern}, std::move(regex)));
    return true;
}

void CellStyleConditions::AddCondition(std::unique_ptr<CellStyleCondition> added) {
    const auto equal = std::ranges::find_if(conditions_, [&](const auto& held) { return held->Equals(*added); });
    // The new condition takes over the old one's position, so adding it again does not change the
    // order of trial.
    if (equal != conditions_.end()) {
        *equal = std::move(added);
    } else {
        conditions_.push_back(std::move(added));
    }
}

bool CellStyleConditions::RemoveCellStyle(int condition) {
    const auto isMeant = [&](const auto& held) {
        return !held->regex && (condition == cell_condition::All || held->condition == condition);
    };
    return std::erase_if(conditions_, isMeant) > 0;
}

bool CellStyleConditions::RemoveRegexCellStyle(int condition, std::string_view pattern) {
    const auto isMeant = [&](const auto& held) {
        const bool codeFits = condition == cell_condition::All ? held->regex.has_value() : held->condition == condition;
        return codeFits && (pattern.empty() || held->pattern == pattern);
    };
    return std::erase_if(conditions_, isMeant) > 0;
}

}  // namespace vtl
