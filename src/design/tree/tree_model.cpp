/*
 * Grows a tree of nodes over automation objects and derives labels, paths and searches from it.
 * Reset makes the root, and MakeChildren then fills one node at a time: MakeElements for a
 * collection, MakeMembers for an object or for the style that a property names. Flags pass from a
 * node to its children and gather where it lies, which IsListed uses to choose members. Each node
 * owns its children and points back to its parent, so a node's address holds while its siblings
 * move but ends when it is removed or its parent is remade. An element's number is kept in its
 * label's text, as in "Columns(02)", and is read and rewritten there. Searches see just the nodes
 * made so far.
 */
#include "design/tree/tree_model.h"

#include "framework/automation/coercion.h"
#include "framework/automation/collection.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/util/text.h"
#include "resources/guids.h"

namespace vtl {
namespace {

/// The member that names an element in its label: a column's or a split's caption, a style's or print info's name.
const MemberEntry* NamingMember(AutoObject& element, bool byName) {
    const MemberTable* members = element.GetClassInfo().GetMemberTable();
    if (!members) return nullptr;
    for (const MemberEntry& member : members->Entries()) {
        // The name must match exactly, case included, and the first readable property that does is
        // taken. Methods are passed over because the caller reads the result as a property.
        if (member.readable && !member.method && member.name.View() == (byName ? "Name" : "Caption")) return &member;
    }
    return nullptr;
}

bool IsCollectionMember(const MemberEntry& member) {
    return member.elementWise && (member.persistent || member.listed) && member.result.IsObject();
}

/// A style reference of an object that is no style opens onto the style; a style's own `Parent` does not.
bool OpensOntoStyle(AutoObject& object, const MemberEntry& member) {
    return member.helper && member.helper->style && !IsStyleObject(object);
}

// A failed read gives null, and a property node whose style is null has no children to open.
InterfacePtr<AutoObject> StyleNamedBy(AutoObject& object, const MemberEntry& member) {
    Variant value;
    return SUCCEEDED(object.GetProperty(member.dispid, value)) ? AutoObject::From(ObjectOf(value)) : nullptr;
}

/// What the elements of a collection are marked with, for what is listed under them.
unsigned ElementFlags(const TreeNode& collection) {
    const std::string name = collection.PathPart();
    // Starting from the collection's own flags adds the levels up: a column under
    // `Splits(00).Columns` gets Split and Column, 0x3, while one under the control's own `Columns`
    // gets Column alone.
    unsigned flags = collection.flags;
    if (name == "Splits") flags |= tree_flag::Split;
    if (name == "Columns") flags |= tree_flag::Column;
    if (name == "Styles") flags |= tree_flag::Style;
    if (name == "PrintInfos") flags |= tree_flag::PrintInfo;
    return flags;
}

/// What an element's label shows after its index: a column's or split's caption, a style's or print info's name.
RcString ElementCaption(AutoObject& element, std::string_view collection) {
    // Elements of `Styles` and `PrintInfos` are known by their `Name`, those of other collections
    // by their `Caption`. Without such a member the text is empty and the label gets no brackets.
    const MemberEntry* naming = NamingMember(element, collection == "Styles" || collection == "PrintInfos");
    return naming ? TextPropertyOf(element, naming->dispid) : RcString();
}

/// How many digits the index of an element's label has.
int IndexDigits(const TreeNode& element) {
    const std::string_view label = element.label.View();
    const auto open = label.find('(');
    const auto close = open == std::string_view::npos ? std::string_view::npos : label.find(')', open);
    // For "Columns(007)" the parentheses are at 7 and 11, which gives 11 - 7 - 1 = 3. A label
    // without them counts as 2, the least width that ElementLabel uses.
    return close == std::string_view::npos ? 2 : static_cast<int>(close - open - 1);
}

}  // namespace

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    // The sizes are compared first because std::equal reads as many characters from the right as
    // the left has. The casts matter because std::tolower is undefined for negative values other
    // than EOF.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsStyleObject(AutoObject& object) {
    return object.GetClassInfo().GetGuid(GuidKind::DefaultInterface) == iid::StyleDisp;
}

InterfacePtr<AutoObject> CollectionElement(AutoObject& collection, int index) {
    Variant value;
    const Variant position(index);
    // DISPID_VALUE is the default member, the one a script calls with `collection(index)`.
    if (FAILED(collection.GetIndexedProperty(DISPID_VALUE, Arguments(position), value))) return nullptr;
    return AutoObject::From(ObjectOf(value));
}

RcString TextPropertyOf(AutoObject& object, DISPID dispid) {
    Variant value;
    return SUCCEEDED(object.GetProperty(dispid, value)) ? TextOf(value) : RcString();
}

std::optional<int> CollectionCount(AutoObject& object) {
    Variant count;
    // The type must be VT_I4 before lVal may be read. Whether this answers a number also decides
    // if Reset and MakeMembers treat an object as a collection.
    if (FAILED(object.GetProperty(collection_dispid::Count, count)) || count.vt != VT_I4) return std::nullopt;
    return count.lVal;
}

std::string TreeNode::PathPart() const {
    std::string part(label.View());
    // Cuts at the first " [", so "Columns(02) [Price]" gives "Columns(02)". The number stays,
    // since paths need it.
    if (const auto bracket = part.find(" ["); bracket != std::string::npos) part.erase(bracket);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    return part;
}

int TreeNode::ElementIndex() const {
    if (!parent || parent->kind != Kind::Collection) return -1;
    // Found by position among the siblings and not read from the label, so it is right even before
    // Renumber has run. The search is linear in the number of elements.
    for (size_t index = 0; index < parent->children.size(); ++index) {
        if (parent->children[index].get() == this) return static_cast<int>(index);
    }
    return -1;
}

bool TreeNode::IsUnder(const TreeNode& ancestor) const {
    for (const TreeNode* each = parent; each; each = each->parent) {
        if (each == &ancestor) return true;
    }
    return false;
}

void TreeNode::Renumber(int index) {
    std::string text(label.View());
    const auto open = text.find('(');
    const auto close = open == std::string::npos ? std::string::npos : text.find(')', open);
    // A label without a pair of parentheses is left as it is. Just the first pair counts, so
    // parentheses in a caption after it are not touched.
    if (close == std::string::npos) return;
    const size_t digits = close - open - 1;
    std::string number = std::to_string(index);
    // The old width is a minimum: in "Columns(09)" the index 3 becomes "03", while 100 is written
    // in full and widens the label.
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    text.replace(open + 1, digits, number);
    label = RcString(text);
}

std::string TreeModel::ElementLabel(std::string_view collection, int index, int count, std::string_view caption) {
    // The width comes from the highest index, not the count: 100 elements end at 99 and need 2
    // digits, 101 end at 100 and need 3, so index 7 is then written "007". An empty collection is
    // held at 0 to keep a minus sign out of the measure.
    const int digits = std::max(2, static_cast<int>(std::to_string(std::max(0, count - 1)).size()));
    std::string number = std::to_string(index);
    if (std::ssize(number) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    std::string label = std::string(collection) + "(" + number + ")";
    if (!caption.empty()) label += " [" + std::string(caption) + "]";
    return label;
}

RcString TreeModel::CaptionedLabel(std::string_view numbered, AutoObject& element, std::string_view collection) {
    std::string label(numbered);
    if (const RcString caption = ElementCaption(element, collection); !caption.IsEmpty()) {
        label += " [" + std::string(caption.View()) + "]";
    }
    return RcString(label);
}

void TreeModel::Reset(InterfacePtr<AutoObject> root, const RcString& label, const RcString& prefix, TreeFilter filter) {
    // Frees the whole former tree, so node pointers taken from it end here. The OnListed callback
    // stays in place.
    root_ = std::make_unique<TreeNode>();
    filter_ = std::move(filter);
    prefix_ = prefix;
    if (!root) return;
    // The object is examined before the next line moves it away. With a null root the method has
    // already returned, leaving a bare node that gets no children.
    root_->kind = CollectionCount(*root) ? TreeNode::Kind::Collection : TreeNode::Kind::Object;
    root_->object = std::move(root);
    root_->label = label;
}

void TreeModel::MakeChildren(TreeNode& node) {
    if (node.childrenMade) return;
    // Set before the work, so a node that yields no children is not tried again at each opening.
    // RemakeChildren clears it to force a new attempt.
    node.childrenMade = true;
    if (!node.object) return;
    if (node.kind == TreeNode::Kind::Collection) MakeElements(node);
    if (node.kind == TreeNode::Kind::Object) MakeMembers(node, *node.object, node.flags);
    if (node.kind == TreeNode::Kind::Property && node.style) {
        // The children belong to the style, not to the object that has the property. The added
        // flag lets IsListed skip the rule on split columns for them.
        MakeMembers(node, *node.style, node.flags | tree_flag::Style);
    }
}

bool TreeModel::RenewStyleReference(TreeNode& node) const {
    // The kind and the member are tested first, because elements and the root have no member to
    // look at.
    if (node.kind != TreeNode::Kind::Property || !node.member || !OpensOntoStyle(*node.object, *node.member)) {
        return false;
    }
    // The object that a member answers may keep standing for the member while the style behind it changes.
    node.style = StyleNamedBy(*node.object, *node.member);
    // The children are not touched here and may still show the former style until RemakeChildren
    // runs. The style may now be null, if the property could not be read.
    return true;
}

TreeNode& TreeModel::InsertElement(TreeNode& collection, int index, InterfacePtr<AutoObject> element,
                                   const RcString& label) {
    auto node = std::make_unique<TreeNode>();
    node->kind = TreeNode::Kind::Object;
    node->object = std::move(element);
    node->label = label;
    node->parent = &collection;
    node->flags = ElementFlags(collection);
    // An index out of range is moved to the nearest end: 9 among 4 children appends, -1 inserts at
    // the front.
    index = std::clamp(index, 0, static_cast<int>(collection.children.size()));
    // insert answers an iterator to a unique_ptr, hence the two dereferences. The reference is to
    // the node itself, so it outlives later growth of the vector.
    return **collection.children.insert(collection.children.begin() + index, std::move(node));
}

TreeNode& TreeModel::AddElement(TreeNode& collection, InterfacePtr<AutoObject> element) {
    if (!collection.childrenMade) {
        // The collection already holds the element, so making its elements now makes this one too. A collection
        // may hand out a new object for each request; what it has just added is its last.
        MakeChildren(collection);
        for (const auto& made : collection.children) {
            if (made->object == element) return *made;
        }
        // Reached when no node holds the very same object. If nothing could be made at all, the
        // element is added by hand below.
        if (!collection.children.empty()) return *collection.children.back();
    }
    const int index = static_cast<int>(collection.children.size());
    const std::string name = collection.PathPart();
    // Numbered with as many digits as the others, as the other pages number it.
    const int digits = collection.children.empty() ? 2 : IndexDigits(*collection.children.front());
    // The zeros just hold the width, and Renumber then writes the index over them: "Columns(00)"
    // becomes "Columns(12)". The caption must be read here, before the element is moved into its
    // node.
    const RcString label =
        CaptionedLabel(name + "(" + std::string(static_cast<size_t>(digits), '0') + ")", *element, name);
    TreeNode& added = InsertElement(collection, index, std::move(element), label);
    added.Renumber(index);
    return added;
}

void TreeModel::RemoveElement(TreeNode& element) {
    TreeNode* collection = element.parent;
    if (!collection) return;
    // Destroys the node that the parameter refers to, so its parent was fetched beforehand and the
    // parameter must not be used afterwards.
    std::erase_if(collection->children, [&](const auto& child) { return child.get() == &element; });
    for (size_t index = 0; index < collection->children.size(); ++index) {
        collection->children[index]->Renumber(static_cast<int>(index));
    }
}

void TreeModel::RemakeChildren(TreeNode& node) {
    node.children.clear();
    // Without this MakeChildren would return at once and leave the node empty. Pointers to nodes
    // beneath this one ended with the clear above.
    node.childrenMade = false;
    MakeChildren(node);
}

void TreeModel::MakeElements(TreeNode& collection) {
    const int count = CollectionCount(*collection.object).value_or(0);
    const std::string name = collection.PathPart();
    for (int index = 0; index < count; ++index) {
        auto element = CollectionElement(*collection.object, index);
        // An index that answers no object gets no node. Later labels keep their number in the
        // collection while the nodes move up: if element 1 is missing, "Columns(02)" is child 1.
        if (!element) continue;
        const RcString label = ElementLabel(name, index, count, ElementCaption(*element, name).View());
        InsertElement(collection, static_cast<int>(collection.children.size()), std::move(element), label);
    }
}

bool TreeModel::IsListed(AutoObject& object, const MemberEntry& member, bool writable, unsigned flags) const {
    // Comes before every other rule, so the page can list even a method or a member whose name
    // starts with an underscore. The accept filter below can only take away.
    if (filter_.alwaysList && filter_.alwaysList(object, member)) return true;
    if (member.name.View().starts_with("_") || member.method || !member.readable || member.putFunction) return false;
    if (filter_.accept && !filter_.accept(object, member)) return false;
    // A setting that another object saves for it, as each split saves its scroll bars, is edited there.
    const bool plain = !member.subObject && (member.persistent || member.bindable) &&
                       ((writable && !member.noOwnSave) || IsCollectionMember(member));
    // A member gets past here if it is marked as listed, or if it is a saved or bindable setting
    // that can be written or holds a collection.
    if (!member.listed && !plain) return false;
    // A split's own view of a column lists the settings that each split keeps; elsewhere those are left out.
    if (flags & tree_flag::Style) return true;
    const bool perSplit = member.helper && member.helper->column;
    const bool splitColumn = (flags & tree_flag::Split) && (flags & tree_flag::Column);
    // Both must be true or both false. Under `Splits(00).Columns(01)` just the members with a
    // column helper pass; under the control's `Columns(01)` just those without one do.
    return perSplit == splitColumn;
}

void TreeModel::MakeMembers(TreeNode& node, AutoObject& object, unsigned flags) {
    const MemberTable* members = object.GetClassInfo().GetMemberTable();
    if (!members) return;
    for (const MemberEntry& member : members->Entries()) {
        // A property with a get and a put function is listed once.
        if (members->Find(member.dispid) != &member) continue;
        // The entry found first may be the get alone, so the put entry is looked up separately;
        // either of them can make the property writable.
        const MemberEntry* put = members->Find(member.dispid, DISPATCH_PROPERTYPUT);
        const bool writable = member.writable || (put && put->writable);
        if (!IsListed(object, member, writable, flags)) continue;
        auto child = std::make_unique<TreeNode>();
        child->object = InterfacePtr<AutoObject>(&object);
        // Points into the class's member table, which must therefore outlive the node.
        child->member = &member;
        child->writable = writable;
        child->label = member.name;
        child->flags = flags;
        child->parent = &node;
        child->kind = TreeNode::Kind::Property;
        if (OpensOntoStyle(object, member)) child->style = StyleNamedBy(object, member);
        // A member that holds a collection opens onto its elements, whether or not it is saved element by element.
        if (member.result.IsObject() && (member.persistent || member.listed)) {
            Variant value;
            if (SUCCEEDED(object.GetProperty(member.dispid, value))) {
                if (auto collection = AutoObject::From(ObjectOf(value)); collection && CollectionCount(*collection)) {
                    child->kind = TreeNode::Kind::Collection;
                    // From here the node's object is the collection and no longer the object that
                    // has the member, so its children can be read from it directly. If the read
                    // fails or there is no count, the node stays a property.
                    child->object = std::move(collection);
                }
            }
        }
        // Called when the node is complete but not yet among its parent's children, so
        // ElementIndex and the searches do not find it there yet. Collections are not reported.
        if (listed_ && child->kind == TreeNode::Kind::Property) listed_(*child);
        node.children.push_back(std::move(child));
    }
    // Members follow the user's locale without regard to case, not the order of the table;
    // elements keep their collection's order. The sort moves the owning pointers and not the
    // nodes, so addresses that the callback noted stay good.
    std::ranges::sort(node.children, [](const auto& left, const auto& right) {
        return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, left->label.Text(), -1, right->label.Text(), -1) ==
               CSTR_LESS_THAN;
    });
}

std::string TreeModel::PathOf(const TreeNode& node) const {
    std::vector<const TreeNode*> chain;
    for (const TreeNode* each = &node; each; each = each->parent) chain.push_back(each);
    std::string path(prefix_.View());
    for (auto each = chain.rbegin(); each != chain.rend(); ++each) {
        const std::string part = (*each)->PathPart();
        if (part.empty()) continue;
        // An element stands in the place of its collection: "List1.Columns(02)".
        if ((*each)->ElementIndex() >= 0) {
            const std::string collection = (*each)->parent->PathPart();
            // With "List1.Columns" built so far, the last 7 characters are erased and "List1."
            // takes "Columns(02)". If the path does not end with the collection's name, the part
            // is joined with a dot like any other.
            if (!collection.empty() && path.ends_with(collection)) {
                path.erase(path.size() - collection.size());
                path += part;
                continue;
            }
        }
        if (!path.empty()) path += ".";
        path += part;
    }
    return path;
}

void TreeModel::ForEach(const std::function<void(TreeNode&)>& visit) const {
    if (!root_) return;
    std::vector<TreeNode*> pending{root_.get()};
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        visit(*node);
        // Pushed last to first, so the first child is popped next and the order is that of the
        // tree. The children are read after the visit, so those that the callback makes are
        // visited too; it must not remove nodes still waiting here.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back(child->get());
    }
}

TreeNode* TreeModel::FindMember(const AutoObject& object, DISPID dispid) const {
    TreeNode* found = nullptr;
    ForEach([&](TreeNode& node) {
        // ForEach cannot be stopped, so the test on found keeps the first match while the rest is
        // walked. Objects are compared by address, and members shown as collections do not match.
        if (!found && node.kind == TreeNode::Kind::Property && node.member && node.member->dispid == dispid &&
            node.object.Get() == &object) {
            found = &node;
        }
    });
    return found;
}

TreeNode* TreeModel::FindByPath(std::string_view path) const {
    // A node's path begins with its parent's, up to a "." before a member or a "(" before an element's number, so
    // the search goes down only where the path leads.
    const auto leadsTo = [&](const TreeNode& node) {
        const std::string own = PathOf(node);
        // For the path "List1.Columns(02)", "List1.Columns" passes because "(" follows, while
        // "List1.Col" fails on the "u". The equal size is tested before the next character is
        // read, which keeps the index within the path. An empty own path, as of an unlabelled root
        // without a prefix, leads everywhere.
        return own.size() <= path.size() && EqualsIgnoringCase(path.substr(0, own.size()), own) &&
               (own.size() == path.size() || own.empty() || path[own.size()] == '.' || path[own.size()] == '(');
    };
    std::vector<TreeNode*> pending;
    if (root_ && leadsTo(*root_)) pending.push_back(root_.get());
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        if (EqualsIgnoringCase(PathOf(*node), path)) return node;
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            if (leadsTo(**child)) pending.push_back(child->get());
        }
    }
    return nullptr;
}

}  // namespace vtl
