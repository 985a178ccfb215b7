#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/regex.h"
#include "grid/style/grid_style.h"

namespace vtl {

/// A style for the cells that are in a certain state and, when there is a pattern, whose text contains it.
struct CellStyleCondition {
    ConditionKind GetKind() const { return regex ? ConditionKind::Regex : ConditionKind::Plain; }
    bool Equals(const CellStyleCondition& other) const;
    /// A plain condition wants exactly its flags; one with a pattern is content with any of them.
    bool Holds(int flags, const char* text) const;

    int condition;  ///< Of cell_condition.
    GridStyle style;
    std::string pattern{};
    std::optional<Regex> regex{};
};

/// The conditions of one style, in the order in which they are tried.
class CellStyleConditions {
public:
    bool IsEmpty() const { return conditions_.empty(); }
    /// The style of the first condition that holds, or null.
    const GridStyle* Match(int flags, const char* text) const;

    /// Both keep a copy of the style, in the place of an equal condition when there is one.
    void AddCellStyle(int condition, const GridStyle& style);
    /// False, and nothing changes, when the pattern does not compile.
    bool AddRegexCellStyle(int condition, std::string_view pattern, const GridStyle& style);

    /// Both answer whether anything was removed; cell_condition::All stands for every condition code.
    bool RemoveCellStyle(int condition);
    /// An empty pattern stands for every pattern and, with a particular code, for its plain condition too.
    bool RemoveRegexCellStyle(int condition, std::string_view pattern);

private:
    void AddCondition(std::unique_ptr<CellStyleCondition> added);

    std::vector<std::unique_ptr<CellStyleCondition>> conditions_;
};

}  // namespace vtl
