#pragma once

#include <unordered_map>

#include "design/masked_images.h"
#include "design/tree/tree_model.h"

namespace vtl {

/// The images of the tree's items, in the order of their bitmaps.
enum TreeImage { EnumeratedImage, PropertyImage, ObjectImage, FalseImage, TrueImage };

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
    /// Shows the image for the node's value anew: a truth value's follows it.
    void ShowImage(const TreeNode& node);
    /// Shows the labels of a node's children anew, as after they were numbered again.
    void RelabelChildren(const TreeNode& node);
    /// Takes every item out of the view. Meanwhile no item answers a node.
    void Clear();

    /// The image of a node: which kind of property it is, or an object.
    static int ImageOf(const TreeNode& node);

private:
    HTREEITEM Insert(TreeNode& node, HTREEITEM parent, HTREEITEM after);
    void InsertChildren(TreeNode& node, HTREEITEM item);
    void Forget(const TreeNode& node);

    HWND window_ = nullptr;
    TreeModel* model_ = nullptr;
    std::unordered_map<const TreeNode*, HTREEITEM> items_;
    OwnedImageList images_;
    bool clearing_ = false;
};

}  // namespace vtl
