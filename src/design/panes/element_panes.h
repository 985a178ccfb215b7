#pragma once

#include <functional>

#include "design/panes/pane.h"

// The panes that make and remove the elements of a collection at once: the named styles, with a sample of the
// selected one, and the print infos. Their commands change the control and the tree; nothing waits for Apply.

namespace vtl {

class BoundControl;
class PageSite;
class TreeModel;
class TreeView;
struct TreeNode;

/// What these panes need of their page.
struct ElementPaneSite {
    HWND dialog;
    TreeModel& model;
    TreeView& view;
    const PageSite& pages;
    BoundControl& control;
    /// The page's error box for a refused call.
    std::function<void(HRESULT)> showError;
    /// Shows a node's value anew, in its item and, when it is selected, in the pane.
    std::function<void(TreeNode&)> readAgain;
    /// Shows a node as the selected one: its path, its pane.
    std::function<void(TreeNode*)> showSelected;
    /// The page has changes for Apply to keep.
    std::function<void()> markModified;
};

/// A pane of a collection's node or of one of its elements.
class ElementPane : public Pane {
public:
    using Pane::Pane;

    // The panes hold no value of a property, so there is nothing to apply.
    bool IsChange(int, int) override { return false; }
    void Fill(HWND, const PaneSubject&) override {}
    std::optional<Variant> Read(HWND, const MemberEntry&) const override { return std::nullopt; }

    virtual void FillFor(const ElementPaneSite& site, TreeNode& node) = 0;
    /// True when the command was the pane's.
    virtual bool OnCommand(const ElementPaneSite& site, TreeNode& node, int code, int controlId) = 0;

protected:
    /// The collection's node, whether the node is it or one of its elements.
    static TreeNode& CollectionOf(TreeNode& node);
    /// Calls the collection's `add` method with the name typed into `nameEdit`, and empties the edit; a refusal is
    /// shown and answers false.
    static bool AddNamed(const ElementPaneSite& site, TreeNode& collection, int nameEdit, DISPID add, Variant& added);
    /// Removes the element from its collection by its own name (its `nameMember`), in case the tree's numbers are no
    /// longer the collection's, and takes it out of the tree; a refusal is shown.
    static void RemoveNamed(const ElementPaneSite& site, TreeNode& element, DISPID nameMember, DISPID remove,
                            DISPID property, DWORD flags);
    /// Names the new element in the tree, selects it and tells the other pages of the control's `property`.
    static void ShowAdded(const ElementPaneSite& site, TreeNode& collection, const Variant& element, DISPID property,
                          DWORD flags);
    /// Takes the element out of the tree, selecting the next one, else the previous, else the collection.
    static void ShowRemoved(const ElementPaneSite& site, TreeNode& element, DISPID property, DWORD flags);
};

/// The named styles: a new one inherits from the selected one; a style can be reset, and removed unless it is one
/// of the control's standard styles. A list of the grid's own class shows the selected style in its caption.
class StyleFactoryPane final : public ElementPane {
public:
    StyleFactoryPane();
    void FillFor(const ElementPaneSite& site, TreeNode& node) override;
    bool OnCommand(const ElementPaneSite& site, TreeNode& node, int code, int controlId) override;

private:
    void ShowSample(const ElementPaneSite& site, TreeNode& node) const;
};

/// The print infos: a new one by name, and the selected one removed.
class PrintInfoPane final : public ElementPane {
public:
    PrintInfoPane();
    void FillFor(const ElementPaneSite& site, TreeNode& node) override;
    bool OnCommand(const ElementPaneSite& site, TreeNode& node, int code, int controlId) override;
};

/// The pane of an object or collection node: the styles' or the print infos', wherever the collection is shown.
PaneKind ElementPaneKind(const TreeNode& node);

}  // namespace vtl
