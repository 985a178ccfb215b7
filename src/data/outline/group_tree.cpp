#include "data/outline/group_tree.h"

#include <algorithm>

namespace vtl {

void GroupTree::AddRange(int firstRow, int lastRow, Blob bookmark, bool hasChildren) {
    Link({.firstRow = firstRow,
          .lastRow = lastRow,
          .hasChildren = hasChildren,
          .shown = true,
          .bookmark = std::move(bookmark)});
}

void GroupTree::AddChildRange(int row, int count, int level, bool hasChildren) {
    Link({.firstRow = row, .lastRow = row + count - 1, .level = level, .hasChildren = hasChildren});
}

void GroupTree::Link(GroupNode group) {
    visibleRows_.reset();
    rowNodes_.resize(std::max(RowCount(), group.lastRow + 1));
    GroupNode* const added = &nodes_.emplace_back(std::move(group));
    for (int row = added->firstRow; row <= added->lastRow;) {
        GroupNode* inner = rowNodes_[row];
        if (!inner) {
            rowNodes_[row++] = added;
            continue;
        }
        while (inner->next) inner = inner->next;
        inner->next = added;
        row = inner->lastRow + 1;
    }
}

GroupNode* GroupTree::DeepestNode(int row) const { return row >= 0 && row < RowCount() ? rowNodes_[row] : nullptr; }

GroupNode* GroupTree::NodeAtOrAbove(int row, int level) const {
    GroupNode* node = DeepestNode(row);
    while (node && node->level > level) node = node->next;
    return node;
}

GroupNode* GroupTree::FindNode(int row, int level) const {
    GroupNode* const node = NodeAtOrAbove(row, level);
    return node && node->level == level ? node : nullptr;
}

int GroupTree::FirstRowOfGroup(int row, int level) const {
    const GroupNode* node = NodeAtOrAbove(row, level);
    return node ? node->firstRow : 0;
}

bool GroupTree::IsOpen(const GroupNode& group) const {
    const GroupNode* child = FindNode(group.firstRow, group.level + 1);
    return child ? child->shown : group.expanded;
}

GroupRowFlags GroupTree::GetRowFlags(int row, int level) const {
    const GroupNode* node = NodeAtOrAbove(row, level);
    if (!node) return {};
    const bool atLevel = node->level == level;
    const bool opens = atLevel && node->hasChildren && level + 1 < levelCount_;
    return {.shown = atLevel ? node->shown : node->level == level - 1 && node->expanded,
            .hasChildren = opens,
            .expanded = opens && IsOpen(*node),
            .firstOfGroup = node->firstRow == row,
            .lastOfGroup = node->lastRow == row};
}

int GroupTree::Toggle(int row, int level) {
    const GroupRowFlags flags = GetRowFlags(row, level);
    if (!flags.shown || !flags.hasChildren) return 0;
    visibleRows_.reset();
    GroupNode& group = *FindNode(row, level);
    return flags.expanded ? 1 - Collapse(group) : Expand(group) - 1;
}

int GroupTree::Expand(GroupNode& group) {
    if (DeepestNode(group.firstRow) == &group) {
        group.expanded = true;
        return group.RowCount();
    }
    int rows = 0;
    for (int row = group.firstRow; row <= group.lastRow;) {
        GroupNode* const child = FindNode(row, group.level + 1);
        if (!child) {
            ++row;
            continue;
        }
        child->shown = true;
        row = child->lastRow + 1;
        ++rows;
    }
    return rows;
}

int GroupTree::Collapse(GroupNode& group) {
    if (!IsOpen(group)) return 1;
    if (std::exchange(group.expanded, false)) return group.RowCount();
    int rows = 0;
    for (int row = group.firstRow; row <= group.lastRow;) {
        GroupNode* const child = FindNode(row, group.level + 1);
        if (!child) {
            ++row;
            continue;
        }
        rows += Collapse(*child);
        child->shown = false;
        row = child->lastRow + 1;
    }
    return rows;
}

bool GroupTree::IsRowVisible(int row) const {
    for (const GroupNode* node = DeepestNode(row); node; node = node->next) {
        if (node->expanded || (node->shown && node->firstRow == row)) return true;
    }
    return false;
}

std::span<const int> GroupTree::VisibleRows() const {
    if (!visibleRows_) {
        std::vector<int> rows;
        for (int row = 0; row < RowCount(); ++row) {
            if (IsRowVisible(row)) rows.push_back(row);
        }
        visibleRows_ = std::move(rows);
    }
    return *visibleRows_;
}

}  // namespace vtl
