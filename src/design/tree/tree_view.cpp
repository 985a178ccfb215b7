#include "design/tree/tree_view.h"

#include <commctrl.h>

#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/win32/scope_exit.h"
#include "resources/resource_ids.h"

namespace vtl {

int TreeView::ImageOf(const TreeNode& node) {
    if (node.kind != TreeNode::Kind::Property || !node.member) return ObjectImage;
    if (!node.member->result.constants.empty()) return EnumeratedImage;
    if (node.member->result.vt == VT_BOOL) {
        Variant value;
        return SUCCEEDED(node.object->GetProperty(node.member->dispid, value)) && BoolOf(value) ? TrueImage
                                                                                                : FalseImage;
    }
    return node.writable ? PropertyImage : ObjectImage;
}

void TreeView::Attach(HWND window, TreeModel& model) {
    window_ = window;
    model_ = &model;
    items_.clear();
    if (!images_) {
        images_ = LoadMaskedImages({bitmap_id::TreeEnumeration, bitmap_id::TreeProperty, bitmap_id::TreeObject,
                                    bitmap_id::TreeFalse, bitmap_id::TreeTrue});
    }
    if (window_) TreeView_SetImageList(window_, images_.Get(), TVSIL_NORMAL);
}

void TreeView::Clear() {
    items_.clear();
    if (!window_ || !IsWindow(window_)) return;
    // A tree view may move its selection from item to item as they go, and tell of each move; none of those items
    // stands for a node any more. Without a selection there is nothing to move.
    const ScopedValue clearing(clearing_, true);
    TreeView_SelectItem(window_, nullptr);
    TreeView_DeleteAllItems(window_);
}

HTREEITEM TreeView::Insert(TreeNode& node, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(node.label.Text());
    insert.item.iImage = insert.item.iSelectedImage = ImageOf(node);
    insert.item.lParam = reinterpret_cast<LPARAM>(&node);
    // A node's children are made when it opens; until then it only shows that it can.
    insert.item.cChildren = node.HasChildren() ? 1 : 0;
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageA(window_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (item) items_[&node] = item;
    return item;
}

void TreeView::InsertChildren(TreeNode& node, HTREEITEM item) {
    model_->MakeChildren(node);
    for (const auto& child : node.children) Insert(*child, item, TVI_LAST);
    TVITEMA some{.mask = TVIF_CHILDREN, .hItem = item, .cChildren = node.children.empty() ? 0 : 1};
    SendMessageA(window_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&some));
}

void TreeView::ShowRoot() {
    Clear();
    TreeNode* root = model_ ? model_->Root() : nullptr;
    if (!root || !root->object) return;
    const HTREEITEM item = Insert(*root, TVI_ROOT, TVI_LAST);
    InsertChildren(*root, item);
    TreeView_Expand(window_, item, TVE_EXPAND);
}

void TreeView::OnExpanding(TreeNode& node) {
    const HTREEITEM item = ItemOf(node);
    if (item && !TreeView_GetChild(window_, item)) InsertChildren(node, item);
}

void TreeView::Forget(const TreeNode& node) {
    for (const auto& child : node.children) {
        Forget(*child);
        items_.erase(child.get());
    }
}

void TreeView::Rebuild(TreeNode& node) {
    const HTREEITEM item = ItemOf(node);
    Forget(node);
    for (HTREEITEM child = item ? TreeView_GetChild(window_, item) : nullptr; child;) {
        const HTREEITEM next = TreeView_GetNextSibling(window_, child);
        TreeView_DeleteItem(window_, child);
        child = next;
    }
    model_->RemakeChildren(node);
    if (item) InsertChildren(node, item);
}

void TreeView::ShowInserted(TreeNode& element) {
    TreeNode* collection = element.parent;
    const HTREEITEM parent = collection ? ItemOf(*collection) : nullptr;
    // A collection that has not been opened shows its new element when it is.
    if (!parent || !TreeView_GetChild(window_, parent)) {
        if (parent) {
            TVITEMA some{.mask = TVIF_CHILDREN, .hItem = parent, .cChildren = 1};
            SendMessageA(window_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&some));
        }
        return;
    }
    const int index = element.ElementIndex();
    const HTREEITEM after = index > 0 ? ItemOf(*collection->children[static_cast<size_t>(index) - 1]) : TVI_FIRST;
    Insert(element, parent, after ? after : TVI_LAST);
}

void TreeView::Remove(const TreeNode& node) {
    const HTREEITEM item = ItemOf(node);
    Forget(node);
    items_.erase(&node);
    if (item) TreeView_DeleteItem(window_, item);
}

TreeNode* TreeView::NodeOf(HTREEITEM item) const {
    if (!item || clearing_) return nullptr;
    TVITEMA query{.mask = TVIF_PARAM, .hItem = item};
    SendMessageA(window_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return reinterpret_cast<TreeNode*>(query.lParam);
}

HTREEITEM TreeView::ItemOf(const TreeNode& node) const {
    const auto found = items_.find(&node);
    return found != items_.end() ? found->second : nullptr;
}

void TreeView::Select(const TreeNode& node) {
    if (const HTREEITEM item = ItemOf(node)) TreeView_SelectItem(window_, item);
}

void TreeView::ShowImage(const TreeNode& node) {
    const HTREEITEM item = ItemOf(node);
    if (!item) return;
    const int image = ImageOf(node);
    TVITEMA change{.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE, .hItem = item, .iImage = image, .iSelectedImage = image};
    SendMessageA(window_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&change));
}

void TreeView::RelabelChildren(const TreeNode& node) {
    for (const auto& child : node.children) Relabel(*child);
}

void TreeView::Relabel(const TreeNode& node) {
    const HTREEITEM item = ItemOf(node);
    if (!item) return;
    TVITEMA text{.mask = TVIF_TEXT, .hItem = item, .pszText = const_cast<char*>(node.label.Text())};
    SendMessageA(window_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&text));
}

}  // namespace vtl
