/*
 * Carries out the add, remove and reset commands for the elements of a style or print info
 * collection, and keeps the design tree, the other pages and the sample in step. A command reaches
 * a pane's OnCommand with the selected node, which may be the collection or one of its elements.
 * The collection's automation object is called first, and the tree is changed only once that call
 * has succeeded, so a refusal leaves both as they were. The shared steps live in ElementPane and
 * take the method and property ids that differ between the panes. The panes keep no state of their
 * own; what they need arrives in the ElementPaneSite.
 */
#include "design/panes/element_panes.h"

#include "controls/window/bound_control.h"
#include "design/tree/tree_model.h"
#include "design/tree/tree_view.h"
#include "framework/automation/coercion.h"
#include "framework/automation/collection.h"
#include "framework/automation/member_table.h"
#include "framework/pages/page_hub.h"
#include "framework/server/resource_context.h"
#include "framework/win32/com_text.h"
#include "grid/api/messages.h"
#include "objects/styles/named_style_access.h"
#include "objects/styles/style_object.h"
#include "resources/dispids.h"
#include "resources/string_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

/// How the sample list looks: its caption alone, drawn at once, without a frame line, and quiet.
constexpr ViewOptions SampleView{.noErase = true, .quiet = true, .noCaptionFrame = true};
/// The sample shows every attribute of the style but its pictures.
constexpr StyleMask SampleAttributes = 0xFF002FFF;

// A negative index marks a node that is not an element of a collection.
bool IsElement(const TreeNode& node) { return node.ElementIndex() >= 0; }

void Enable(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled); }

/// The collection's element from a call that answered one; null otherwise.
InterfacePtr<AutoObject> ElementOf(const Variant& value) { return AutoObject::From(ObjectOf(value)); }

}  // namespace

// An element answers with the kind of its collection, so the same pane stays up while the
// selection moves between the two. An element without a parent has no pane.
PaneKind ElementPaneKind(const TreeNode& node) {
    const TreeNode* collection = node.kind == TreeNode::Kind::Collection ? &node
                                 : IsElement(node)                       ? node.parent
                                                                         : nullptr;
    if (!collection) return PaneKind::None;
    const std::string name = collection->PathPart();
    if (name == "Styles") return PaneKind::StyleFactory;
    if (name == "PrintInfos") return PaneKind::PrintInfos;
    return PaneKind::None;
}

TreeNode& ElementPane::CollectionOf(TreeNode& node) { return IsElement(node) && node.parent ? *node.parent : node; }

// The node must be in the model before its path can be asked for, and in the view before it can be
// selected, which fixes the order of the steps. When the variant holds no object, nothing is
// shown, announced or marked as modified.
void ElementPane::ShowAdded(const ElementPaneSite& site, TreeNode& collection, const Variant& element, DISPID property,
                            DWORD flags) {
    auto object = ElementOf(element);
    if (!object) return;
    // The tree learns of its elements when it opens; an open collection gets the new one now.
    TreeNode& added = site.model.AddElement(collection, std::move(object));
    site.view.ShowInserted(added);
    site.pages.NotifyOthers(property, site.model.PathOf(added),
                            page_change::Structure | page_change::Added | page_change::Element | flags);
    site.control.SetModified(true);
    site.markModified();
    // A closed collection is opened first, so that the new item is in sight when it is selected.
    TreeView_Expand(site.view.Window(), site.view.ItemOf(collection), TVE_EXPAND);
    site.view.Select(added);
}

bool ElementPane::AddNamed(const ElementPaneSite& site, TreeNode& collection, int nameEdit, DISPID add,
                           Variant& added) {
    const HWND edit = GetDlgItem(site.dialog, nameEdit);
    const Variant name(WindowTextOf(edit).View());
    if (const HRESULT result = collection.object->InvokeMethod(add, Arguments(name), added); FAILED(result)) {
        site.showError(result);
        return false;
    }
    // The edit is emptied only after success; a refused name stays there to be corrected.
    SetWindowTextA(edit, "");
    return true;
}

void ElementPane::RemoveNamed(const ElementPaneSite& site, TreeNode& element, DISPID nameMember, DISPID remove,
                              DISPID property, DWORD flags) {
    // With the collection's own node selected there is no element to remove.
    if (!IsElement(element)) return;
    const Variant name(TextPropertyOf(*element.object, nameMember).View());
    Variant ignored;
    if (const HRESULT result = CollectionOf(element).object->InvokeMethod(remove, Arguments(name), ignored);
        FAILED(result)) {
        site.showError(result);
        return;
    }
    // Reached only when the collection has let the element go, so the tree never loses one that
    // the collection still holds.
    ShowRemoved(site, element, property, flags);
}

// The element must have a parent. Its path and index are taken first, because both depend on its
// place in the tree, which it loses below. With three children, removing index 1 selects the child
// at 2; removing index 2 finds no child at 3 and selects the one at 1; removing an only child
// selects the collection.
void ElementPane::ShowRemoved(const ElementPaneSite& site, TreeNode& element, DISPID property, DWORD flags) {
    TreeNode& collection = *element.parent;
    const std::string path = site.model.PathOf(element);
    const int index = element.ElementIndex();
    const auto count = std::ssize(collection.children);
    // The next element takes the place of the removed one, and is selected before the removed one goes.
    TreeNode* next = index + 1 < count ? collection.children[static_cast<size_t>(index) + 1].get()
                     : index > 0       ? collection.children[static_cast<size_t>(index) - 1].get()
                                       : &collection;
    site.view.Select(*next);
    site.view.Remove(element);
    site.model.RemoveElement(element);
    // The elements after the removed one have moved down by one, so their labels are made anew.
    site.view.RelabelChildren(collection);
    // The selected element may have a new number.
    site.showSelected(next);
    // The other pages are told the path that the element had before it was removed.
    site.pages.NotifyOthers(property, path,
                            page_change::Structure | page_change::Removed | page_change::Element | flags);
    site.control.SetModified(true);
    site.markModified();
}

StyleFactoryPane::StyleFactoryPane()
    : ElementPane({IDC_PANE_NEW_STYLE_GROUP, IDC_PANE_NEW_STYLE_NAME, IDC_PANE_NEW_STYLE, IDC_PANE_FACTORY_RESET,
                   IDC_PANE_FACTORY_RESET_TEXT, IDC_PANE_REMOVE_STYLE, IDC_PANE_REMOVE_STYLE_TEXT,
                   IDC_PANE_SAMPLE_GROUP, IDC_PANE_STYLE_SAMPLE}) {}

// For the collection's node the name stays empty, and both reset and remove are disabled.
void StyleFactoryPane::FillFor(const ElementPaneSite& site, TreeNode& node) {
    const bool style = IsElement(node);
    const RcString name = style ? TextPropertyOf(*node.object, dispid::style::Name) : RcString();
    Enable(site.dialog, IDC_PANE_FACTORY_RESET, style);
    Enable(site.dialog, IDC_PANE_REMOVE_STYLE, style && !site.control.NamedStyles().IsStandardStyle(name.View()));
    ShowSample(site, node);
}

void StyleFactoryPane::ShowSample(const ElementPaneSite& site, TreeNode& node) const {
    const HWND window = GetDlgItem(site.dialog, IDC_PANE_STYLE_SAMPLE);
    const GridTarget sample(window);
    if (!window) return;
    // An empty caption means that this sample window has not been set up yet, so the options and
    // text are normally sent once for each window and not on every selection.
    if (sample.Send(msg::GetCaption).empty()) {
        sample.Send(msg::SetViewOptions, SampleView);
        const auto& messages = site.control.GetResourceContext();
        // A control without a resource context has its text read through a default one.
        sample.Send(msg::SetCaption,
                    (messages ? *messages : ResourceContext()).GetString(message_id::StyleSample).View());
    }
    // The collection's node yields no style, so the sample keeps the look it last had.
    const auto style = IsElement(node) ? ObjectAs<StyleObject>(node.object.Get()) : nullptr;
    if (auto record = style ? style->GetRecord() : std::nullopt) {
        // The record goes to the sample under the caption's style id, since the caption is what
        // the sample shows; the mask is replaced to choose which attributes are applied.
        record->id = style_id::Caption;
        record->mask = SampleAttributes;
        (void)sample.Send(msg::SetStyle, *record);
    }
    InvalidateRect(window, nullptr, TRUE);
}

bool StyleFactoryPane::OnCommand(const ElementPaneSite& site, TreeNode& node, int code, int controlId) {
    if (code != BN_CLICKED) return false;
    // New elements go to the same collection whether it or one of its elements is selected.
    TreeNode& collection = CollectionOf(node);
    switch (controlId) {
        case IDC_PANE_NEW_STYLE: {
            Variant added;
            // A refused command is still this pane's, so it answers true after the error has been
            // shown.
            if (!AddNamed(site, collection, IDC_PANE_NEW_STYLE_NAME, dispid::styles::Add, added)) return true;
            // The new style inherits from the selected one.
            if (const auto made = ElementOf(added); made && IsElement(node)) {
                const Variant parent(TextPropertyOf(*node.object, dispid::style::Name).View());
                // If the parent is refused, the style exists all the same, so the error is shown
                // and the style still goes into the tree, without the inheritance.
                if (const HRESULT result = made->PutPropertyAs(dispid::style::Parent, parent); FAILED(result)) {
                    site.showError(result);
                }
            }
            ShowAdded(site, collection, added, dispid::control::Styles, 0);
            return true;
        }
        case IDC_PANE_REMOVE_STYLE:
            RemoveNamed(site, node, dispid::style::Name, dispid::styles::Remove, dispid::control::Styles, 0);
            return true;
        case IDC_PANE_FACTORY_RESET: {
            // Only a style can be reset; on the collection's node the command is taken and does
            // nothing.
            if (!IsElement(node)) return true;
            Variant ignored;
            if (const HRESULT result = node.object->InvokeMethod(dispid::style::Reset, Arguments(), ignored);
                FAILED(result)) {
                site.showError(result);
                return true;
            }
            // Every setting of the style may have changed; the other pages find it by its name.
            const RcString name = TextPropertyOf(*node.object, dispid::style::Name);
            // Each child is read again on this page, but only those that stand for a member have a
            // dispid to announce to the other pages.
            for (const auto& member : node.children) {
                site.readAgain(*member);
                if (member->member) {
                    site.pages.NotifyOthers(member->member->dispid, name.View(), page_change::ByStyleName);
                }
            }
            site.control.SetModified(true);
            site.markModified();
            // The style's node stays selected through a reset, so the sample has to be brought up
            // to date here.
            ShowSample(site, node);
            return true;
        }
        default: return false;
    }
}

PrintInfoPane::PrintInfoPane()
    : ElementPane({IDC_PANE_NEW_PRINT_INFO_GROUP, IDC_PANE_NEW_PRINT_INFO_NAME, IDC_PANE_NEW_PRINT_INFO,
                   IDC_PANE_REMOVE_PRINT_INFO_TEXT, IDC_PANE_REMOVE_PRINT_INFO}) {}

void PrintInfoPane::FillFor(const ElementPaneSite& site, TreeNode& node) {
    Enable(site.dialog, IDC_PANE_REMOVE_PRINT_INFO, IsElement(node));
}

// Works like the style pane's commands, but a new print info takes nothing from the selected one,
// and the notices carry the PrintInfo flag as well.
bool PrintInfoPane::OnCommand(const ElementPaneSite& site, TreeNode& node, int code, int controlId) {
    if (code != BN_CLICKED) return false;
    TreeNode& collection = CollectionOf(node);
    if (controlId == IDC_PANE_NEW_PRINT_INFO) {
        if (Variant added; AddNamed(site, collection, IDC_PANE_NEW_PRINT_INFO_NAME, dispid::print_infos::Add, added))
            ShowAdded(site, collection, added, dispid::control::PrintInfos, page_change::PrintInfo);
        // The command counts as handled whether the name was accepted or refused.
        return true;
    }
    if (controlId == IDC_PANE_REMOVE_PRINT_INFO) {
        RemoveNamed(site, node, dispid::print_info::Name, dispid::print_infos::Remove, dispid::control::PrintInfos,
                    page_change::PrintInfo);
        return true;
    }
    return false;
}

}  // namespace vtl
