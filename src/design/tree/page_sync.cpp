// How the open pages of one control keep each other up to date: what a page tells after a change, and what it does
// with what the others tell.

#include "controls/window/bound_control.h"
#include "design/tree/tree_page.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

// An element with the caption Price gets " [Price]" after its path part; an empty caption adds no
// brackets.
RcString WithCaption(const TreeNode& element, const RcString& caption) {
    std::string label = element.PathPart();
    if (!caption.IsEmpty()) label += " [" + std::string(caption.View()) + "]";
    return RcString(label);
}

bool IsCaptionOfElement(const TreeNode& node) {
    // An index of 0 or more marks an element of a collection, so its parent, used next, is that
    // collection.
    if (!node.member || !node.parent || node.parent->ElementIndex() < 0) return false;
    const std::string collection = node.parent->parent->PathPart();
    const DISPID dispid = node.member->dispid;
    return (collection == "Columns" && dispid == dispid::column::Caption) ||
           (collection == "Splits" && dispid == dispid::split::Caption) ||
           (collection == "PrintInfos" && dispid == dispid::print_info::Name);
}

/// Whether the node is a member of an element of the collection with that label.
bool IsMemberOfElement(const TreeNode& node, std::string_view collection) {
    return node.parent && node.parent->ElementIndex() >= 0 && node.parent->parent->PathPart() == collection;
}

}  // namespace

// Call this once the new value is in the object, because names and captions are read back from
// there. This page is brought up to date first, then the other pages are told, and last come the
// effects on captions and labels.
void TreePage::AfterChange(TreeNode& node) {
    const DISPID dispid = node.member->dispid;
    DWORD flags = node.member->helper && node.member->helper->style ? page_change::StyleReference : 0;
    // The node's path tells the other pages what changed, unless a style's name replaces it below.
    std::string text = model_.PathOf(node);
    // Only one print info is the default.
    if (dispid == dispid::print_info::Default && IsMemberOfElement(node, "PrintInfos")) {
        for (const auto& element : node.parent->parent->children) {
            for (const auto& member : element->children) {
                if (member.get() != &node && member->member && member->member->dispid == dispid) ReadAgain(*member);
            }
        }
    }
    // A named style shows in many places, on every page: it is known by its name.
    if (IsStyleObject(*node.object)) {
        if (const RcString name = TextPropertyOf(*node.object, dispid::style::Name); !name.IsEmpty()) {
            text = name.View();
            flags |= page_change::ByStyleName;
            // The changed node itself is passed as the exception, so it is not read again.
            ReadStyleMember(dispid, name, &node);
        }
    }
    site_.NotifyOthers(dispid, text, flags);
    // What follows works on the element above the node, which a root does not have.
    if (!node.parent) return;
    if (IsMemberOfElement(node, "Columns")) {
        control_->MarkLayoutEdited();
        // A column without a caption is named after its field.
        if (node.member->dispid == dispid::column::DataField) {
            for (const auto& sibling : node.parent->children) {
                if (!sibling->member || sibling->member->dispid != dispid::column::Caption) continue;
                Variant caption, field;
                // Only an empty caption takes the field's name. With DataField set to Price, the
                // caption becomes Price and the column's label ends in " [Price]". The others were
                // told of DataField only, so the caption needs a notice of its own.
                if (SUCCEEDED(sibling->object->GetProperty(dispid::column::Caption, caption)) &&
                    TextOf(caption).IsEmpty() && SUCCEEDED(node.object->GetProperty(node.member->dispid, field))) {
                    if (SUCCEEDED(sibling->object->PutPropertyAs(dispid::column::Caption, field))) {
                        site_.NotifyOthers(dispid::column::Caption, model_.PathOf(*sibling), 0);
                        Rename(*node.parent, TextOf(field));
                        ReadAgain(*sibling);
                    }
                }
            }
        }
    }
    if (IsCaptionOfElement(node)) {
        // The caption is read back from the object, so the label shows what the object holds.
        Variant caption;
        if (SUCCEEDED(node.object->GetProperty(node.member->dispid, caption))) Rename(*node.parent, TextOf(caption));
    }
}

void TreePage::Rename(TreeNode& element, const RcString& caption) {
    // This must be a copy: RenameEverywhere overwrites the element's label while it still compares
    // other nodes with the old one.
    const RcString old = element.label;
    const RcString renamed = WithCaption(element, caption);
    if (old == renamed) return;
    RenameEverywhere(old, renamed);
    const DISPID code = element.parent && element.parent->PathPart() == "Splits"       ? page_change::SplitCaption
                        : element.parent && element.parent->PathPart() == "PrintInfos" ? page_change::PrintInfoName
                                                                                       : page_change::ColumnCaption;
    std::string text(old.View());
    // The NUL is pushed as a character, since appending it as a C string would add nothing.
    // Refresh splits the text at this place.
    text.push_back('\0');
    text += renamed.View();
    site_.NotifyOthers(code, text, 0);
}

// Nodes are matched by their label alone, over the whole tree, so an element that shows in several
// places is renamed in all of them.
void TreePage::RenameEverywhere(const RcString& old, const RcString& renamed) {
    model_.ForEach([&](TreeNode& node) {
        if (node.label != old) return;
        node.label = renamed;
        view_.Relabel(node);
    });
}

// Handles a notice from another page. Renames and style changes come first because their text is
// not a path and would fail the IsOnPage test. Then the flags decide between reading one node
// again and changing the structure. A notice that does not concern this page is ignored with S_OK.
HRESULT TreePage::Refresh(DISPID change, std::string_view text, DWORD flags) {
    if (!control_ || !model_.Root()) return S_OK;
    if (page_change::IsRename(change)) {
        // The old label, a NUL, and the new one.
        const auto separator = text.find('\0');
        if (separator != std::string_view::npos) {
            RenameEverywhere(RcString(text.substr(0, separator)), RcString(text.substr(separator + 1)));
        }
        return S_OK;
    }
    if (flags & page_change::ByStyleName) {
        ReadStyleMember(change, RcString(text), nullptr);
        // While the pane is dirty it is not filled, which would overwrite the edit in it.
        if (!paneDirty_) FillPane();
        return S_OK;
    }
    // The text of such a notice is relative to a split, so it cannot be tested against this page's
    // path yet.
    const bool ofSplitColumns =
        (flags & (page_change::Structure | page_change::Element)) && change == dispid::split::Columns;
    if (!ofSplitColumns && !IsOnPage(text)) return S_OK;
    // Without the Structure flag only a value changed; a node that is not in the tree needs
    // nothing.
    if (!(flags & page_change::Structure)) {
        if (TreeNode* node = model_.FindByPath(text)) ReadAgain(*node);
        return S_OK;
    }
    if (!(flags & page_change::Element)) {
        // Print infos are added and removed on the page of the whole control.
        if (!root_.collection && (flags & page_change::PrintInfo)) ChangeStructure(text, flags);
        return S_OK;
    }
    if (!ofSplitColumns) {
        ChangeStructure(text, flags);
        return S_OK;
    }
    // A column of the control is a column of each split.
    Variant splits;
    const auto collection = SUCCEEDED(control_->GetProperty(dispid::control::Splits, splits))
                                ? AutoObject::From(ObjectOf(splits))
                                : nullptr;
    const int count = collection ? CollectionCount(*collection).value_or(0) : 0;
    const RcString name = control_->GetDisplayName();
    for (int split = 0; split < count; ++split) {
        // Display name, split label and text are joined by dots into one full path for each split.
        // Paths that lead to nothing on this page are dropped by ChangeStructure.
        ChangeStructure(std::string(name.View()) + "." + TreeModel::ElementLabel("Splits", split, count, "") + "." +
                            std::string(text),
                        flags);
    }
    return S_OK;
}

bool TreePage::IsOnPage(std::string_view path) const {
    std::string prefix(control_->GetDisplayName().View());
    if (root_.collection) prefix += "." + std::string(root_.name);
    if (path.size() < prefix.size() || !EqualsIgnoringCase(path.substr(0, prefix.size()), prefix)) return false;
    // The prefix must end where a part of the path ends: Grid1 accepts "Grid1.Columns" but not
    // "Grid10.Columns".
    return path.size() == prefix.size() || path[prefix.size()] == '.' || path[prefix.size()] == '(';
}

// The nodes are collected first and read again afterwards, so that the tree is not touched during
// the walk.
void TreePage::ReadStyleMember(DISPID dispid, const RcString& style, const TreeNode* except) {
    std::vector<TreeNode*> found;
    model_.ForEach([&](TreeNode& node) {
        if (&node != except && node.member && node.member->dispid == dispid && IsStyleObject(*node.object) &&
            TextPropertyOf(*node.object, dispid::style::Name) == style)
            found.push_back(&node);
    });
    for (TreeNode* node : found) ReadAgain(*node);
}

void TreePage::ChangeStructure(std::string_view path, DWORD flags) {
    // The last parenthesis parts the collection from the index: "Grid1.Columns(2)" gives
    // "Grid1.Columns" and 2.
    const auto open = path.rfind('(');
    if (open == std::string_view::npos) return;
    TreeNode* collection = model_.FindByPath(path.substr(0, open));
    // What has not been opened yet is made as it is when it opens.
    if (!collection || collection->kind != TreeNode::Kind::Collection || !collection->childrenMade) return;
    // The step is 1 to make room before an insertion and 0 to close the gap after a removal.
    const auto renumber = [&](size_t from, int step) {
        for (size_t index = from; index < collection->children.size(); ++index) {
            collection->children[index]->Renumber(static_cast<int>(index) + step);
            view_.Relabel(*collection->children[index]);
        }
    };
    if (flags & page_change::Added) {
        if (collection->children.empty()) {
            // The first element has no siblings to renumber, so the whole subtree is made anew.
            RebuildSubtree(*collection);
            return;
        }
        const int index = std::atoi(std::string(path.substr(open + 1)).c_str());
        // The element is fetched from the collection itself, so it must have been added there
        // before the notice was sent.
        auto element = CollectionElement(*collection->object, index);
        if (!element) return;
        // This runs before the new node is in the list. Inserting at 1 among three elements turns
        // 1 and 2 into 2 and 3, which leaves 1 free.
        if (flags & page_change::InsertedBefore) renumber(static_cast<size_t>(std::max(0, index)), 1);
        // Labelled as the sender labels it, so that a later rename finds it here too.
        const auto dot = path.rfind('.');
        const RcString label = TreeModel::CaptionedLabel(dot == std::string_view::npos ? path : path.substr(dot + 1),
                                                         *element, collection->PathPart());
        view_.ShowInserted(model_.InsertElement(*collection, index, std::move(element), label));
    } else if (flags & page_change::Removed) {
        TreeNode* element = model_.FindByPath(path);
        if (!element || element->parent != collection) return;
        const int index = element->ElementIndex();
        // The selection leaves the doomed node while it still exists, and the dirty flag is
        // lowered first so that no edit is pending when the selection moves.
        if (paneNode_ && (paneNode_ == element || paneNode_->IsUnder(*element))) {
            paneDirty_ = false;
            view_.Select(*collection);
        }
        // An edit kept for what goes has nowhere to go.
        if (kept_ && kept_->node && (kept_->node == element || kept_->node->IsUnder(*element))) kept_.reset();
        // The view lets go of the node before the erase takes it out of the tree; the index was
        // read earlier for the same reason. Removing 1 of four elements then turns 2 and 3 into 1
        // and 2.
        view_.Remove(*element);
        collection->children.erase(collection->children.begin() + index);
        renumber(static_cast<size_t>(index), 0);
    }
    // A kept edit belongs to its element, whatever number the element has now.
    FollowKeptEdit();
}

}  // namespace vtl
