#pragma once

#include <unordered_map>

#include "design/tree/tree_model.h"

namespace vtl {

/// The tree view control of a tree page, showing a `TreeModel`. Each item's data is its node.
class TreeView {
public:
    void Attach(HWND window, TreeModel& model);
    HWND Window() const { return window_; }

    /// Shows the model's root, closed but for its first level.
    void ShowRoot();
    /// Adds the node's children to the view when it is first opened.
    void OnExpanding(TreeNode& node);
    /// Makes the node's children again, after the object that it shows has changed, and shows them.
    void Rebuild(TreeNode& node);
    /// Shows an element that the model has just inserted, in its place among the others.
    void ShowInserted(TreeNode& element);
    /// Takes the node and what lies under it out of the view; the model still holds it.
    void Remove(const TreeNode& node);

    TreeNode* NodeOf(HTREEITEM item) const;
    HTREEITEM ItemOf(const TreeNode& node) const;
    TreeNode* Selected() const { return NodeOf(TreeView_GetSelection(window_)); }
    void Select(const TreeNode& node);
    /// Shows the node's label anew.
    void Relabel(const TreeNode& node);
    void Clear();

private:
    HTREEITEM Insert(TreeNode& node, HTREEITEM parent, HTREEITEM after);
    void InsertChildren(TreeNode& node, HTREEITEM item);
    void Forget(const TreeNode& node);

    HWND window_ = nullptr;
    TreeModel* model_ = nullptr;
    std::unordered_map<const TreeNode*, HTREEITEM> items_;
};

}  // namespace vtl
