#pragma once

#include <map>
#include <memory>

#include "design/panes/pane.h"
#include "design/tree/tree_menu.h"
#include "design/tree/tree_model.h"
#include "design/tree/tree_view.h"
#include "framework/pages/page_hub.h"
#include "framework/pages/property_page.h"

namespace vtl {

class BoundControl;
class ColorPane;
struct ElementPaneSite;
class FontPane;
class PicturePane;
class LayoutPane;
class PropertyPageClassInfo;

/// What a tree page shows: the control itself, or one of its collections.
struct TreePageRoot {
    /// The control's property that holds the root collection; 0 for the control itself.
    DISPID collection = 0;
    /// The root's label, and the part after the control's name in every path.
    const char* name = "";
    /// The combo's pages leave out what a combo does not have.
    bool forCombo = false;
};

/// A page that shows an object and what it holds as a tree, and edits the selected property in a pane beside it.
/// Every change goes through the objects' ordinary automation entries, and the control's other open pages are told.
class TreePage : public PropertyPage {
public:
    TreePage(PropertyPageClassInfo& descriptor, TreePageRoot root);

    HRESULT SetObject(AutoObject& object) override;
    HRESULT Apply(AutoObject& object) override;
    bool OnCommand(int code, int controlId) override;
    bool OnDrawItem(WPARAM wParam, LPARAM lParam) override;
    HBRUSH CtlColor(HDC dc, HWND control) override;
    void OnDeactivating() override;
    bool OnNotify(NMHDR* header, WPARAM wParam, LRESULT& result) override;
    HRESULT Refresh(DISPID change, std::string_view text, DWORD flags) override;
    HRESULT SelectProperty(DISPID dispid) override;
    RcString GetTitle() override;
    UINT GetDialogId() override;
    HRESULT Help(const RcString& directory) override;
    HRESULT AdjustPageInfo(PROPPAGEINFO& info) override;

protected:
    void OnFinalRelease() override;

private:
    friend class TreeMenu;

    /// What the context menu's Copy takes, and its Paste puts: the control's, for all of its pages.
    Variant& ValueClipboard();
    /// A put that the context menu makes at once; a refusal is shown.
    HRESULT PutFromMenu(TreeNode& node, const Variant& value);
    void MarkPaneDirty() {
        paneDirty_ = true;
        SetModified(true);
    }
    void OpenMenu();
    void ResetStyle(TreeNode& node);
    /// E_FAIL when the control does not answer the collection that the page shows.
    [[nodiscard]] HRESULT BuildTree();
    /// A collection of columns that is about to open gets one, when it has none.
    void AppendColumnIfNone(const TreeNode& node);
    void ReleaseControl();
    void OnSelected(TreeNode* node);
    /// Writes the pane into the selected property; a refused value is shown and keeps the pane dirty.
    HRESULT ApplyPane();
    /// Puts the layout file first, then the name: the file decides which names there are.
    HRESULT ApplyLayout(const std::optional<RcString>& fileName, const std::optional<RcString>& name);
    HRESULT Put(TreeNode& node, Variant value);
    /// What follows a change of a property: the labels, a caption that follows the data field, the other pages.
    void AfterChange(TreeNode& node);
    void Rename(TreeNode& element, const RcString& caption);
    void RenameEverywhere(const RcString& old, const RcString& renamed);
    /// Reads the item's value again: its pane, when it is selected, and the style that it names.
    void ReadAgain(TreeNode& node);
    /// What the panes that add and remove elements work with.
    ElementPaneSite ElementSite();
    void ReadAll();
    void FillPane();
    /// Makes the node's children again; a selection among them moves to the node.
    void RebuildSubtree(TreeNode& node);
    /// Applies the pane before the selection moves; false keeps the selection where it is.
    bool LeaveSelected(TreeNode* coming);
    /// Reads again every item that shows this member of the style of that name.
    void ReadStyleMember(DISPID dispid, const RcString& style, const TreeNode* except);
    /// Whether a path that another page tells lies within what this page shows.
    bool IsOnPage(std::string_view path) const;
    /// Adds or removes the element that the path names, as another page has done, and numbers the others anew.
    void ChangeStructure(std::string_view path, DWORD flags);
    /// Shows why a value was refused, and gives the focus back to the pane's control for it (`focus`, or the
    /// pane's own choice).
    void ShowError(HRESULT result, int focus = 0);
    /// The node that these labels lead to from the root, making and showing what lies on the way; null when one of
    /// them is no longer there.
    TreeNode* Reveal(const std::vector<std::string>& parts);
    /// The first node in tree order from this one that shows a property with this DISPID, making what is not made
    /// yet; the members of a style that a property names only with `inStyles`.
    TreeNode* FindProperty(TreeNode& node, DISPID dispid, bool inStyles);
    /// Selects again what was selected when the last dialog went, with the edit that it held.
    void RestoreShown();
    /// Follows the kept edit's node to its labels now, after another page has numbered its elements anew.
    void FollowKeptEdit();
    /// Puts an edit that the last dialog held, for an Apply that comes while the page has none.
    HRESULT ApplyKept();
    Pane* PaneFor(PaneKind kind);

    PropertyPageClassInfo& descriptor_;
    const TreePageRoot root_;
    InterfacePtr<BoundControl> control_;
    TreeModel model_;
    TreeView view_;
    PageSite site_{*this};
    TreeMenu menu_{*this};
    std::map<PaneKind, std::unique_ptr<Pane>> panes_;
    Pane* shown_ = nullptr;
    ColorPane* colorPane_ = nullptr;
    LayoutPane* layoutPane_ = nullptr;
    FontPane* fontPane_ = nullptr;
    PicturePane* picturePane_ = nullptr;
    TreeNode* paneNode_ = nullptr;
    bool paneDirty_ = false;
    bool filling_ = false;
    /// Counts the subtrees made again, whose old items are gone.
    int rebuilds_ = 0;
    /// What the selected item and its pane held when the dialog went: an edit not applied yet stays the user's.
    struct KeptEdit {
        /// The labels from the root down, as a path has them.
        std::vector<std::string> parts;
        /// Its node, while the page has no dialog and the tree is not built again; null once the node is gone.
        TreeNode* node = nullptr;
        /// Whether the pane held an edit; the value that it held, or for the layout pane the two fields.
        bool edited = false;
        std::optional<Variant> value;
        std::optional<RcString> layoutFile;
        std::optional<RcString> layoutName;
    };
    std::optional<KeptEdit> kept_;
};

[[nodiscard]] HRESULT CreateTreePage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor,
                                     TreePageRoot root);

}  // namespace vtl
