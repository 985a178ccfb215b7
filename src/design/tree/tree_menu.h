#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class TreePage;
enum class PaneKind;
struct TreeNode;

/// The identifiers of the menu's items. Copy and Paste have those of the design menu's own Copy and Paste; the
/// constants of an enumeration follow one another from FirstConstant.
enum TreeCommand : UINT {
    HelpCommand = 520,
    TrueCommand = 521,
    FalseCommand = 522,
    NextCommand = 523,
    PreviousCommand = 524,
    SelectedCommand = 525,
    SetAllCommand = 526,
    CopyCommand = 502,
    PasteCommand = 503,
    FirstConstant = 100,
};

/// The menu that a right-click on a tree item opens: help, copy and paste of the value, the same member in the
/// neighbouring elements, and the values of a truth value or an enumeration.
class TreeMenu {
public:
    explicit TreeMenu(TreePage& page) : page_(page) {}

    /// Shows the menu below the item and carries out what is chosen.
    void Open(TreeNode& node, const RECT& item);

private:
    void Run(TreeNode& node, UINT command);
    /// Whether the node is the selected item and its pane of that kind shows its value.
    bool InPane(const TreeNode& node, PaneKind kind) const;
    void SetAll(TreeNode& node);
    /// The member with the same DISPID in the element `step` places away; null when there is none.
    TreeNode* Neighbour(TreeNode& node, int step) const;
    /// The element's member with this DISPID, made and shown; null when the element lists none.
    TreeNode* MemberOf(TreeNode& element, DISPID dispid) const;

    TreePage& page_;
};

}  // namespace vtl
