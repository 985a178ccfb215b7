#pragma once

#include <optional>

#include "grid/api/codes.h"

namespace vtl {

class Split;

/// Asks the owner where a row stands in the outline of groups.
class GroupOutline {
public:
    explicit GroupOutline(Split& split) : split_(split) {}

    /// Answers outline flags.
    unsigned CallGroupOutline(int row, int position, int level, OutlineOperation operation);
    /// `flags` receives the cell's outline flags, which are 0 in a column that is not grouped.
    bool IsGroupExpanded(int row, int position, unsigned& flags);
    /// The column is the first of a deeper group level.
    bool IsNestedGroupStart(int position) const;
    /// Has the owner asked again.
    void ForgetLastAnswer() { lastAnswer_.reset(); }
    /// Closes the nested view that the owner has opened under the current row, if it has.
    void CloseExpandObject(bool scroll);

private:
    struct Answer {
        int row;
        int level;
        unsigned flags;
    };

    unsigned AskOwner(int row, int level, OutlineOperation operation);

    Split& split_;
    std::optional<Answer> lastAnswer_;
};

}  // namespace vtl
