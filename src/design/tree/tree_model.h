#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/automation/auto_object.h"

namespace vtl {

struct MemberEntry;

/// Where in the tree a node lies, which decides what is listed under it.
namespace tree_flag {
inline constexpr unsigned Split = 0x1;      ///< Under an element of `Splits`.
inline constexpr unsigned Column = 0x2;     ///< Under an element of `Columns`.
inline constexpr unsigned Style = 0x4;      ///< Under an element of `Styles`, or a style that a member names.
inline constexpr unsigned PrintInfo = 0x8;  ///< Under an element of `PrintInfos`.
}  // namespace tree_flag

/// One item of a tree page: an object, a collection, or a property of an object.
struct TreeNode {
    enum class Kind { Object, Collection, Property };

    Kind kind = Kind::Object;
    /// The object itself, or for a property the object that has it.
    InterfacePtr<AutoObject> object;
    /// The property, or for a collection the member that holds it; null for the root and for elements.
    const MemberEntry* member = nullptr;
    RcString label;
    /// Whether the property can be set; a property with a get and a put function learns it from the put.
    bool writable = false;
    unsigned flags = 0;
    /// For a property that names a style, the style, whose members open beneath it.
    InterfacePtr<AutoObject> style;
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
    /// Children are made when the node is first opened.
    bool childrenMade = false;

    bool HasChildren() const { return kind != Kind::Property || style; }
    /// The label without the caption in brackets, as a path has it.
    std::string PathPart() const;
    /// For an element of a collection, its index; -1 otherwise.
    int ElementIndex() const;
    /// Writes a new index between the parentheses of an element's label, with as many digits as before.
    void Renumber(int index);
    /// Whether the node lies somewhere beneath that one.
    bool IsUnder(const TreeNode& ancestor) const;
};

/// What a page lists: its members that pass these.
struct TreeFilter {
    /// True lists a member that the other rules would leave out.
    std::function<bool(AutoObject& object, const MemberEntry& member)> alwaysList;
    /// False leaves out a member that the other rules would list.
    std::function<bool(AutoObject& object, const MemberEntry& member)> accept;
};

/// The objects and properties that a tree page shows. Subtrees are built when they are opened, so that a control
/// with hundreds of columns opens at once.
class TreeModel {
public:
    /// `root` is an object or a collection; `prefix` starts every path.
    void Reset(InterfacePtr<AutoObject> root, const RcString& label, const RcString& prefix, TreeFilter filter);
    TreeNode* Root() const { return root_.get(); }
    /// Called for each property as it is listed, so that the page may take note of its value.
    void OnListed(std::function<void(const TreeNode&)> listed) { listed_ = std::move(listed); }

    /// Makes the node's children, once.
    void MakeChildren(TreeNode& node);
    /// Makes the children again, after the object that a node shows has changed.
    void RemakeChildren(TreeNode& node);
    /// Adds an element to a collection whose elements are made, as its `index`th; the elements are not renumbered.
    TreeNode& InsertElement(TreeNode& collection, int index, InterfacePtr<AutoObject> element, const RcString& label);
    /// Adds an element that a collection node's object has just gained, as its last, and answers its node.
    TreeNode& AddElement(TreeNode& collection, InterfacePtr<AutoObject> element);
    /// Lets an element go, with what lies under it, and numbers those after it anew.
    void RemoveElement(TreeNode& element);
    /// Points a style reference at the style that it names now. True for every style reference, changed or not: its
    /// members are then to be made again.
    bool RenewStyleReference(TreeNode& node) const;

    /// The labels from the root down, joined by "." and cut before their captions.
    std::string PathOf(const TreeNode& node) const;
    /// Every node made so far, in tree order.
    void ForEach(const std::function<void(TreeNode&)>& visit) const;
    /// The first property node made so far that shows this member of this object.
    TreeNode* FindMember(const AutoObject& object, DISPID dispid) const;
    /// The first node made so far whose path is this one, compared without regard to case.
    TreeNode* FindByPath(std::string_view path) const;

    /// The label of the `index`th element of a collection labelled `collection` with `count` elements.
    static std::string ElementLabel(std::string_view collection, int index, int count, std::string_view caption);
    /// An element's label from its collection's name and index, with the element's caption or name after them.
    static RcString CaptionedLabel(std::string_view numbered, AutoObject& element, std::string_view collection);

private:
    void MakeElements(TreeNode& collection);
    void MakeMembers(TreeNode& node, AutoObject& object, unsigned flags);
    bool IsListed(AutoObject& object, const MemberEntry& member, bool writable, unsigned flags) const;

    std::unique_ptr<TreeNode> root_;
    RcString prefix_;
    TreeFilter filter_;
    std::function<void(const TreeNode&)> listed_;
};

/// Reads a collection's `Count`; empty when the object answers none, and so is no collection.
std::optional<int> CollectionCount(AutoObject& object);
/// The collection's element at a position from 0; null when the collection answers no object there.
InterfacePtr<AutoObject> CollectionElement(AutoObject& collection, int index);
/// A property's value as text; empty when the object does not answer it.
RcString TextPropertyOf(AutoObject& object, DISPID dispid);
bool IsStyleObject(AutoObject& object);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

}  // namespace vtl
