/*
 * Builds the context menu of one tree item, shows it and carries out the chosen command before
 * returning. Open looks at the node, the selection and the pane to decide which entries appear,
 * are greyed or are checked, and hands the chosen identifier to Run. Run works in two ways: when
 * the pane shows the node, a truth value or constant goes into the pane's controls and marks them
 * dirty; otherwise it is put through the page. SetAll and Neighbour reach the same member in other
 * elements through MemberOf, which builds their children on demand. The class keeps nothing but a
 * reference to the page, whose model, view, pane and value clipboard it shares.
 */
#include "design/tree/tree_menu.h"

#include "controls/properties/control_help.h"
#include "controls/window/bound_control.h"
#include "design/panes/pane.h"
#include "design/panes/style_pane.h"
#include "design/tree/tree_page.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/win32/guard.h"
#include "framework/win32/unique_handle.h"
#include "resources/dispids.h"
#include "resources/guids.h"
#include "resources/string_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

// An index of 0 or more means that the parent sits in a collection, so callers that got true may
// follow node.parent->parent without a test.
bool IsElementMember(const TreeNode& node) {
    return node.kind == TreeNode::Kind::Property && node.parent && node.parent->ElementIndex() >= 0;
}

bool IsStyleParent(const TreeNode& node) { return node.member && IsStyleParent(*node.object, *node.member); }

/// Only one print info can be the default, so its value is not for all of them.
bool IsPrintInfoDefault(const TreeNode& node) {
    // A DISPID is unique within its interface only, so the object's default interface is compared
    // as well. The node must have a member.
    return node.member->dispid == dispid::print_info::Default &&
           node.object->GetClassInfo().GetGuid(GuidKind::DefaultInterface) == iid::PrintInfo;
}

UINT Enabled(bool on) { return on ? MF_ENABLED : MF_DISABLED | MF_GRAYED; }

UINT Checked(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

/// Whether the whole of the item lies within the tree's client area.
bool IsWhollyShown(HWND tree, HTREEITEM item) {
    RECT bounds{}, client{}, both{};
    // FALSE asks for the whole line, not just its text. The call fails for an item that is not
    // displayed, such as one beneath a collapsed parent, and that counts as not shown.
    if (!item || !TreeView_GetItemRect(tree, item, &bounds, FALSE)) return false;
    GetClientRect(tree, &client);
    // An item cut off at the edge shrinks in the intersection: with a client height of 100, an
    // item from 90 to 110 becomes 90 to 100 and no longer equals its own bounds.
    return IntersectRect(&both, &bounds, &client) && EqualRect(&both, &bounds);
}

}  // namespace

TreeNode* TreeMenu::Neighbour(TreeNode& node, int step) const {
    TreeNode* element = node.parent;
    const int index = element->ElementIndex();
    TreeNode* collection = element->parent;
    // The node's parent must be an element of a collection. With three elements, a step of 1 from
    // index 2 gives 3, which is past the end and answers null.
    const int other = index + step;
    if (other < 0 || other >= std::ssize(collection->children)) return nullptr;
    return MemberOf(*collection->children[static_cast<size_t>(other)], node.member->dispid);
}

TreeNode* TreeMenu::MemberOf(TreeNode& element, DISPID dispid) const {
    // The children may not exist yet, since subtrees are built when opened. The model makes them
    // first, so they are there when the view is told.
    page_.model_.MakeChildren(element);
    page_.view_.OnExpanding(element);
    for (const auto& child : element.children) {
        if (child->member && child->member->dispid == dispid) return child.get();
    }
    return nullptr;
}

bool TreeMenu::InPane(const TreeNode& node, PaneKind kind) const {
    // The dialog's controls stand for this node only when the selection, the pane's node and the
    // shown flag agree; otherwise their state would be read as the value of the wrong item.
    return page_.view_.Selected() == &node && page_.paneNode_ == &node && page_.shown_ && node.member &&
           PaneKindOf(*node.member) == kind;
}

void TreeMenu::Open(TreeNode& node, const RECT& item) {
    const OwnedMenu menu(CreatePopupMenu());
    // Declared outside the expression below because the reference may be bound to it for the rest
    // of the method.
    const ResourceContext fallback;
    const ResourceContext& messages =
        page_.control_ && page_.control_->GetResourceContext() ? *page_.control_->GetResourceContext() : fallback;
    const auto add = [&](UINT command, const RcString& text, UINT flags = MF_ENABLED) {
        AppendMenuA(menu.Get(), MF_STRING | flags, command, text.Text());
    };
    // A collection node can carry a member too, so the kind is tested as well as the pointer.
    const bool property = node.kind == TreeNode::Kind::Property && node.member;
    const bool selected = page_.view_.Selected() == &node;
    add(HelpCommand, messages.GetString(message_id::Help), Enabled(property));
    if (property && !node.member->elementWise) {
        add(CopyCommand, messages.GetString(message_id::Copy));
        const Variant& copied = page_.ValueClipboard();
        // The types must match exactly, as nothing is converted here: a copied VT_I2 does not fit
        // a VT_I4 property. A VT_VARIANT property takes whatever was copied, except an empty
        // value.
        const bool fits =
            !copied.IsEmpty() && (copied.vt == node.member->result.vt || node.member->result.vt == VT_VARIANT);
        add(PasteCommand, messages.GetString(message_id::Paste), Enabled(fits && node.writable));
    }
    // The way back to the selected item, when it has been scrolled out of sight.
    if (const TreeNode* shown = page_.view_.Selected();
        !selected && shown && !IsWhollyShown(page_.view_.Window(), page_.view_.ItemOf(*shown))) {
        AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
        add(SelectedCommand, messages.GetString(message_id::Selected));
    }
    if (property && IsElementMember(node)) {
        const int index = node.parent->ElementIndex();
        const int count = static_cast<int>(node.parent->parent->children.size());
        AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
        // Set All spreads what the pane shows, so it is offered for the selected item.
        if (selected && !IsStyleParent(node)) {
            const std::string element = node.parent->PathPart();
            // Gives the collection's name for the entry's text: "Columns(02)" becomes "Columns".
            const std::string label = element.substr(0, element.find('('));
            add(SetAllCommand, messages.GetString(message_id::SetAll, label.c_str()),
                Enabled(count > 1 && !IsPrintInfoDefault(node) && node.writable));
        }
        add(NextCommand, messages.GetString(message_id::Next), Enabled(index + 1 < count));
        add(PreviousCommand, messages.GetString(message_id::Previous), Enabled(index > 0));
    }
    // The selected item's value is the one in its pane, which may not be applied yet.
    Variant value;
    // The result is dropped because the menu opens even if the property cannot be read.
    if (property) (void)node.object->GetProperty(node.member->dispid, value);
    if (property && node.member->result.vt == VT_BOOL && node.writable) {
        const bool on = InPane(node, PaneKind::Boolean)
                            ? IsDlgButtonChecked(page_.Dialog(), IDC_PANE_TRUE) == BST_CHECKED
                            : BoolOf(value);
        AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
        add(TrueCommand, messages.GetString(message_id::True), Checked(on));
        add(FalseCommand, messages.GetString(message_id::False), Checked(!on));
    }
    const auto& constants = property ? node.member->result.constants : std::vector<EnumConstant>{};
    if (!constants.empty() && node.writable) {
        const bool inPane = InPane(node, PaneKind::Enumeration);
        // List box positions are compared with indexes into the constants, here and in Run, so
        // both must keep the same order. With nothing selected the answer is LB_ERR, which is -1
        // and checks no entry.
        const auto chosen = inPane ? SendDlgItemMessageA(page_.Dialog(), IDC_PANE_ENUM, LB_GETCURSEL, 0, 0) : LB_ERR;
        AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
        for (int index = 0; index < std::ssize(constants); ++index) {
            const bool current =
                inPane ? chosen == index : CompareVariants(constants[static_cast<size_t>(index)].value, value) == 0;
            // The identifier carries the index: constant 3 becomes 103, and Run subtracts
            // FirstConstant to get 3 back. Indexes up to 401 stay below CopyCommand.
            add(FirstConstant + static_cast<UINT>(index), node.member->result.GetEnumText(index), Checked(current));
        }
    }
    POINT corner{item.left, item.bottom};
    ClientToScreen(page_.view_.Window(), &corner);
    RECT excluded = item;
    // A count of 2 converts the rectangle as two points. The menu is kept off this area, so the
    // item stays visible even when there is no room below it.
    MapWindowPoints(page_.view_.Window(), nullptr, reinterpret_cast<POINT*>(&excluded), 2);
    TPMPARAMS avoid{.cbSize = sizeof avoid, .rcExclude = excluded};
    // TPM_RETURNCMD makes the call answer the chosen identifier instead of posting WM_COMMAND to
    // the dialog; 0 means that the menu was dismissed or failed.
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                           corner.x, corner.y, page_.Dialog(), &avoid));
    // The entry that is checked already changes nothing.
    if (chosen && !(GetMenuState(menu.Get(), chosen, MF_BYCOMMAND) & MF_CHECKED)) Run(node, chosen);
}

void TreeMenu::Run(TreeNode& node, UINT command) {
    const bool selected = page_.view_.Selected() == &node;
    switch (command) {
        case HelpCommand: {
            ITypeInfo* type = node.object->GetClassInfo().GetTypeInfo();
            DWORD context = 0;
            if (type) (void)type->GetDocumentation(node.member->dispid, nullptr, nullptr, &context, nullptr);
            if (page_.control_) ShowHelp(*page_.control_, {}, static_cast<int>(context));
            return;
        }
        case CopyCommand:
            // A pending edit must reach the object before the value is read from it. If it is
            // refused, the clipboard keeps its former value.
            if (selected && FAILED(page_.ApplyPane())) return;
            (void)node.object->GetProperty(node.member->dispid, page_.ValueClipboard());
            return;
        case PasteCommand:
            // The pasted value replaces what was being edited in the pane, so the pending mark is
            // dropped before the put.
            if (selected) page_.paneDirty_ = false;
            if (SUCCEEDED(page_.PutFromMenu(node, Variant(page_.ValueClipboard())))) page_.ReadAgain(node);
            return;
        case SelectedCommand:
            if (TreeNode* shown = page_.view_.Selected())
                TreeView_EnsureVisible(page_.view_.Window(), page_.view_.ItemOf(*shown));
            return;
        case SetAllCommand: return SetAll(node);
        case NextCommand:
        case PreviousCommand:
            if (TreeNode* other = Neighbour(node, command == NextCommand ? 1 : -1)) {
                // A selected item hands the selection on to its neighbour; for any other item the
                // tree just scrolls and the selection stays.
                if (selected) {
                    page_.view_.Select(*other);
                } else {
                    TreeView_EnsureVisible(page_.view_.Window(), page_.view_.ItemOf(*other));
                }
            }
            return;
        case TrueCommand:
        case FalseCommand:
            if (InPane(node, PaneKind::Boolean)) {
                CheckRadioButton(page_.Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE,
                                 command == TrueCommand ? IDC_PANE_TRUE : IDC_PANE_FALSE);
                // CheckRadioButton raises no click notification, so the change has to be marked by
                // hand.
                page_.MarkPaneDirty();
            } else if (SUCCEEDED(page_.PutFromMenu(node, Variant(command == TrueCommand)))) {
                page_.ReadAgain(node);
            }
            return;
        default: break;
    }
    const size_t constant = command - FirstConstant;
    const auto& constants = node.member->result.constants;
    // An identifier below FirstConstant wraps round to a huge unsigned index in the subtraction;
    // both tests must pass before the index is used.
    if (command < FirstConstant || constant >= constants.size()) return;
    if (InPane(node, PaneKind::Enumeration)) {
        SendDlgItemMessageA(page_.Dialog(), IDC_PANE_ENUM, LB_SETCURSEL, constant, 0);
        // LB_SETCURSEL sends no selection notification either, hence the explicit mark.
        page_.MarkPaneDirty();
    } else {
        (void)page_.PutFromMenu(node, Variant(LongOf(constants[constant].value)));
    }
}

void TreeMenu::SetAll(TreeNode& node) {
    // The value is read from the object below, so the pane's edit is applied first; a refused edit
    // ends the command before any element changes.
    if (page_.view_.Selected() == &node && FAILED(page_.ApplyPane())) return;
    Variant value;
    if (FAILED(node.object->GetProperty(node.member->dispid, value))) return;
    // Those before it first, walking back, then those after it; an element without the member is passed by.
    TreeNode& collection = *node.parent->parent;
    const int index = node.parent->ElementIndex();
    HRESULT refused = S_OK;
    for (const int step : {-1, 1}) {
        // From index 2 of 5 the first pass visits 1 and 0, the second 3 and 4. The node's own
        // element is never written.
        for (int other = index + step; other >= 0 && other < std::ssize(collection.children); other += step) {
            TreeNode* member = MemberOf(*collection.children[static_cast<size_t>(other)], node.member->dispid);
            if (!member) continue;
            if (const HRESULT result = page_.Put(*member, value); FAILED(result)) {
                // Keeps the first failure and goes on, so one refusing element does not stop the
                // rest.
                if (SUCCEEDED(refused)) refused = result;
                continue;
            }
            page_.SetModified(true);
            page_.ReadAgain(*member);
        }
    }
    // One command, one message: the elements that took the value keep it.
    if (FAILED(refused)) page_.ShowError(refused);
}

}  // namespace vtl
