#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "framework/util/blob.h"

namespace vtl {

/// A row of the source together with all the rows below it, which share its first row of the flat table.
struct GroupNode {
    int RowCount() const { return lastRow - firstRow + 1; }

    int firstRow = 0;
    int lastRow = 0;
    int level = 0;  ///< 0 is the top.
    bool hasChildren = false;
    bool shown = false;     ///< Its first row is visible.
    bool expanded = false;  ///< All its rows are visible. Only for a group whose children are no groups.
    bool childrenFetched = false;
    Blob bookmark{};            ///< Of the source's row; only at the top level.
    GroupNode* next = nullptr;  ///< The group that this one lies in.
};

/// Where a row stands among the groups of one level.
struct GroupRowFlags {
    bool operator==(const GroupRowFlags&) const = default;

    bool shown = false;
    bool hasChildren = false;
    bool expanded = false;
    bool firstOfGroup = false;
    bool lastOfGroup = false;
};

/// The groups over the rows of a flat table, and which of the rows they leave visible. Rows and levels count from 0,
/// and any number may be asked about. The rows of the deepest level are no groups, unless it is the only one.
class GroupTree {
public:
    explicit GroupTree(int levelCount) : levelCount_(levelCount) {}
    GroupTree(const GroupTree&) = delete;
    GroupTree& operator=(const GroupTree&) = delete;

    /// A group is added after all the groups inside it. Those of the top level start shown, and all start collapsed.
    void AddRange(int firstRow, int lastRow, Blob bookmark, bool hasChildren);
    void AddChildRange(int row, int count, int level, bool hasChildren);
    int RowCount() const { return static_cast<int>(rowNodes_.size()); }

    /// The row's group at that level, or null.
    GroupNode* FindNode(int row, int level) const;
    GroupRowFlags GetRowFlags(int row, int level) const;
    /// Of the row's deepest group at that level or above it; 0 when there is none.
    int FirstRowOfGroup(int row, int level) const;
    /// Opens or closes a group that is shown and has children. Answers the change in the number of visible rows.
    int Toggle(int row, int level);

    bool IsRowVisible(int row) const;
    /// In rising order. Worked out once, and valid until the next toggle or addition.
    std::span<const int> VisibleRows() const;

private:
    void Link(GroupNode group);
    GroupNode* DeepestNode(int row) const;
    GroupNode* NodeAtOrAbove(int row, int level) const;
    bool IsOpen(const GroupNode& group) const;
    /// These two answer how many rows the group shows while it is open.
    int Expand(GroupNode& group);
    int Collapse(GroupNode& group);

    int levelCount_;
    std::deque<GroupNode> nodes_;
    std::vector<GroupNode*> rowNodes_;  ///< Each row's deepest group.
    mutable std::optional<std::vector<int>> visibleRows_;
};

}  // namespace vtl
