#include "design/tree/tree_page.h"

#include <commctrl.h>

#include "controls/properties/control_help.h"
#include "controls/properties/prop_snapshot.h"
#include "controls/server/satellite_modules.h"
#include "controls/window/bound_control.h"
#include "controls/window/control_state.h"
#include "design/design_menu.h"
#include "design/page_classes.h"
#include "design/panes/color_pane.h"
#include "design/panes/element_panes.h"
#include "design/panes/font_pane.h"
#include "design/panes/layout_pane.h"
#include "design/panes/picture_pane.h"
#include "design/panes/simple_panes.h"
#include "design/panes/style_pane.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/win32/bstr.h"
#include "framework/win32/guard.h"
#include "objects/control_object.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/guids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

/// The member's sentence in the type library, or in the language of the control when its resources have one.
RcString DescriptionOf(AutoObject& object, DISPID dispid, LCID locale) {
    ITypeInfo* type = object.GetClassInfo().GetTypeInfo();
    if (!type) return {};
    InterfacePtr<ITypeInfo2> described;
    BSTR text = nullptr;
    DWORD context = 0;
    if (SUCCEEDED(type->QueryInterface(IID_ITypeInfo2, described.PutVoid())) &&
        SUCCEEDED(described->GetDocumentation2(dispid, locale, &text, &context, nullptr))) {
        const Bstr own = Bstr::Adopt(text);
        if (const Bstr translated = LoadHelpString(locale, context); !translated.IsEmpty()) {
            return RcString(translated.Ansi());
        }
        return RcString(own.Ansi());
    }
    if (FAILED(type->GetDocumentation(dispid, nullptr, &text, nullptr, nullptr))) return {};
    return RcString(Bstr::Adopt(text).Ansi());
}

/// The members of a column that a combo's drop-down does without.
constexpr DISPID ColumnMembersWithoutCombo[] = {
    16, 31, 33, 34, 40, 43, 44, 45, 47, 49, 50, 51, 52, 53, 64, 65, 66, 67, 69, 70, dispid::column::Group};

/// Grouping by a column is done in the group area, not on a page; a combo has neither splits nor some column settings.
TreeFilter FilterFor(const TreePageRoot& root) {
    const bool forCombo = root.forCombo;
    TreeFilter filter{.accept = [forCombo](AutoObject& object, const MemberEntry& member) {
        const bool ofColumn = object.GetClassInfo().GetGuid(GuidKind::DefaultInterface) == iid::Column;
        if (!forCombo) return !(ofColumn && member.dispid == dispid::column::Group);
        if (member.dispid == dispid::control::Splits && !ofColumn) return false;
        return !(ofColumn &&
                 std::ranges::find(ColumnMembersWithoutCombo, member.dispid) != std::end(ColumnMembersWithoutCombo));
    }};
    // The Style Factory page shows what each style inherits from.
    if (root.collection == dispid::control::Styles) filter.alwaysList = IsStyleParent;
    return filter;
}

}  // namespace

HRESULT CreateTreePage(InterfacePtr<TreePage>& page, PropertyPageClassInfo& descriptor, TreePageRoot root) {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    page = MakeCom<TreePage>(descriptor, root);
    if (const HRESULT result = page->Init(); FAILED(result)) {
        page.Clear();
        return result;
    }
    return S_OK;
}

TreePage::TreePage(PropertyPageClassInfo& descriptor, TreePageRoot root)
    : PropertyPage(descriptor), descriptor_(descriptor), root_(root) {
    model_.OnListed(NoteCustomColor);
}

void TreePage::OnFinalRelease() {
    site_.Disconnect();
    ReleaseControl();
    PropertyPage::OnFinalRelease();
}

void TreePage::ReleaseControl() {
    paneNode_ = nullptr;
    // The tree view may tell of its items as they go, and their nodes must still be there then.
    view_.Clear();
    model_.Reset(nullptr, {}, {}, {});
    const auto control = std::move(control_);
    if (control && control->Snapshot().End() == 0) control->State().pageClipboard.Clear();
}

// The menu opens on an item, and there are items only while the page has a control.
Variant& TreePage::ValueClipboard() { return control_->State().pageClipboard; }

RcString TreePage::GetTitle() { return descriptor_.GetTitle(); }
UINT TreePage::GetDialogId() { return descriptor_.GetDialogId(); }
HRESULT TreePage::AdjustPageInfo(PROPPAGEINFO& info) { return vtl::AdjustPageInfo(info, descriptor_.GetHelpContext()); }

HRESULT TreePage::Help(const RcString& directory) {
    if (control_) ShowHelp(*control_, directory, static_cast<int>(descriptor_.GetHelpContext()));
    return S_OK;
}

Pane* TreePage::PaneFor(PaneKind kind) {
    if (const auto found = panes_.find(kind); found != panes_.end()) return found->second.get();
    std::unique_ptr<Pane> made;
    switch (kind) {
        case PaneKind::Number: made = std::make_unique<EditPane>(IDC_PANE_NUMBER_LABEL, IDC_PANE_NUMBER); break;
        case PaneKind::String: made = std::make_unique<EditPane>(IDC_PANE_STRING_LABEL, IDC_PANE_STRING); break;
        case PaneKind::Boolean: made = std::make_unique<BooleanPane>(); break;
        case PaneKind::Enumeration: made = std::make_unique<EnumerationPane>(); break;
        case PaneKind::Choice: made = std::make_unique<ChoicePane>(IDC_PANE_CHOICE); break;
        case PaneKind::ControlChoice: made = std::make_unique<ChoicePane>(IDC_PANE_SORTED_CHOICE); break;
        case PaneKind::StyleReference: made = std::make_unique<StylePane>(); break;
        case PaneKind::StyleFactory: made = std::make_unique<StyleFactoryPane>(); break;
        case PaneKind::PrintInfos: made = std::make_unique<PrintInfoPane>(); break;
        case PaneKind::Picture: {
            auto picture = std::make_unique<PicturePane>();
            picturePane_ = picture.get();
            made = std::move(picture);
            break;
        }
        case PaneKind::Font: {
            auto font = std::make_unique<FontPane>();
            fontPane_ = font.get();
            made = std::move(font);
            break;
        }
        case PaneKind::Layout: {
            auto layout = std::make_unique<LayoutPane>();
            layoutPane_ = layout.get();
            made = std::move(layout);
            break;
        }
        case PaneKind::Color: {
            auto color = std::make_unique<ColorPane>();
            colorPane_ = color.get();
            made = std::move(color);
            break;
        }
        default: return nullptr;
    }
    return (panes_[kind] = std::move(made)).get();
}

HRESULT TreePage::SetObject(AutoObject& object) {
    auto control = ObjectAs<BoundControl>(&object);
    if (!control) return E_NOINTERFACE;
    if (control == control_ && model_.Root() && view_.Window() && view_.Window() == GetDlgItem(Dialog(), IDC_TREE)) {
        // The same control again, while its tree is shown: what another page may have changed is read anew.
        ReadAll();
        return S_OK;
    }
    // Shown again for the same control, the page still holds what it has not applied: what it has written into the
    // control, and what its pane showed.
    const bool again = control == control_;
    const bool modified = again && IsDirty();
    if (!again) {
        site_.Disconnect();
        ReleaseControl();
        kept_.reset();
        control_ = std::move(control);
        control_->Snapshot().Begin();
    }
    VTL_RETURN_IF_FAILED(BuildTree());
    site_.Connect(control_.Get());
    if (again) RestoreShown();
    if (modified) SetModified(true);
    return S_OK;
}

namespace {

/// The labels from the root down to the node, as a path has them.
std::vector<std::string> PartsOf(const TreeNode& node) {
    std::vector<std::string> parts;
    for (const TreeNode* each = &node; each->parent; each = each->parent) parts.insert(parts.begin(), each->PathPart());
    return parts;
}

}  // namespace

void TreePage::OnDeactivating() {
    kept_.reset();
    if (TreeNode* node = paneNode_ ? paneNode_ : view_.Selected()) {
        KeptEdit kept{.parts = PartsOf(*node), .node = node};
        if (paneDirty_ && shown_ && node->member) {
            kept.edited = true;
            if (shown_ == layoutPane_) {
                LayoutPane::Changes changes = layoutPane_->Pending(Dialog());
                kept.layoutFile = std::move(changes.fileName);
                kept.layoutName = std::move(changes.name);
            } else {
                kept.value = shown_->Read(Dialog(), *node->member);
            }
        }
        kept_ = std::move(kept);
    }
    // The tree view goes with the dialog. The model stays, for an Apply meanwhile and for what other pages tell.
    paneDirty_ = false;
    shown_ = nullptr;
    paneNode_ = nullptr;
    view_.Attach(nullptr, model_);
}

TreeNode* TreePage::Reveal(const std::vector<std::string>& parts) {
    TreeNode* node = model_.Root();
    for (const std::string& part : parts) {
        if (!node) return nullptr;
        AppendColumnIfNone(*node);
        model_.MakeChildren(*node);
        view_.OnExpanding(*node);
        const auto found = std::ranges::find_if(
            node->children, [&](const auto& child) { return EqualsIgnoringCase(child->PathPart(), part); });
        node = found != node->children.end() ? found->get() : nullptr;
    }
    return node;
}

void TreePage::RestoreShown() {
    const std::optional<KeptEdit> kept = std::exchange(kept_, std::nullopt);
    TreeNode* node = kept ? Reveal(kept->parts) : nullptr;
    if (!node) return;
    view_.Select(*node);
    if (!kept->edited || paneNode_ != node || !shown_ || !node->member) return;
    filling_ = true;
    if (shown_ == layoutPane_) {
        layoutPane_->Recall(Dialog(), kept->layoutFile, kept->layoutName);
    } else if (kept->value) {
        shown_->Fill(Dialog(), {*node->object, *node->member, *kept->value, control_.Get()});
    }
    filling_ = false;
    paneDirty_ = true;
}

HRESULT TreePage::ApplyKept() {
    if (!kept_ || !kept_->edited) return S_OK;
    TreeNode* node = Reveal(kept_->parts);
    HRESULT result = S_OK;
    if (node && node->member && (kept_->layoutFile || kept_->layoutName)) {
        result = ApplyLayout(kept_->layoutFile, kept_->layoutName);
    } else if (node && node->member && kept_->value) {
        result = Put(*node, *kept_->value);
        if (FAILED(result)) ShowError(result);
    }
    if (SUCCEEDED(result)) kept_->edited = false;
    return result;
}

void TreePage::ReadAll() {
    std::vector<TreeNode*> styled;
    model_.ForEach([&](TreeNode& node) {
        if (node.kind != TreeNode::Kind::Property || !node.member) return;
        // A truth value's image shows its value.
        if (node.member->result.vt == VT_BOOL) view_.ShowImage(node);
        if (node.member->helper && node.member->helper->style) styled.push_back(&node);
    });
    for (TreeNode* node : styled) {
        if (paneDirty_ && paneNode_ && paneNode_->IsUnder(*node)) continue;
        if (model_.RenewStyleReference(*node) && node->childrenMade) RebuildSubtree(*node);
    }
    // An edit that the user has not applied yet stays in its pane.
    if (!paneDirty_) FillPane();
}

HRESULT TreePage::BuildTree() {
    // The nodes go; a kept edit is found again by its labels.
    if (kept_) kept_->node = nullptr;
    if (shown_) shown_->Show(Dialog(), false);
    shown_ = nullptr;
    paneNode_ = nullptr;
    paneDirty_ = false;
    const RcString controlName = control_->GetDisplayName();
    InterfacePtr<AutoObject> root = control_;
    RcString label = controlName, prefix;
    if (root_.collection) {
        Variant value;
        root = SUCCEEDED(control_->GetProperty(root_.collection, value)) ? AutoObject::From(ObjectOf(value)) : nullptr;
        label = root_.name;
        prefix = controlName;
    }
    // A page of a collection has nothing to show without it.
    const HRESULT result = root ? S_OK : E_FAIL;
    model_.Reset(std::move(root), label, prefix, FilterFor(root_));
    if (model_.Root()) AppendColumnIfNone(*model_.Root());
    view_.Attach(GetDlgItem(Dialog(), IDC_TREE), model_);
    view_.ShowRoot();
    if (TreeNode* top = model_.Root(); top && !top->children.empty()) view_.Select(*top->children.front());
    SetModified(false);
    return result;
}

void TreePage::AppendColumnIfNone(const TreeNode& node) {
    // Columns always have one to show.
    if (node.kind == TreeNode::Kind::Collection && !node.childrenMade && node.PathPart() == "Columns" &&
        CollectionCount(*node.object).value_or(0) == 0) {
        RunDesignCommand(*control_, AppendColumnCommand);
    }
}

void TreePage::OnSelected(TreeNode* node) {
    paneNode_ = node;
    paneDirty_ = false;
    const bool property = node && node->kind == TreeNode::Kind::Property && node->member;
    SetDlgItemTextA(Dialog(), IDC_TREE_PATH, node ? model_.PathOf(*node).c_str() : "");
    // A member that holds a collection shows the collection, but the member is its owner's.
    AutoObject* owner = property ? node->object.Get() : nullptr;
    if (node && node->kind == TreeNode::Kind::Collection && node->member && node->parent) {
        owner = node->parent->style ? node->parent->style.Get() : node->parent->object.Get();
    }
    SetDlgItemTextA(Dialog(), IDC_TREE_DESCRIPTION,
                    owner ? DescriptionOf(*owner, node->member->dispid, control_->Site().Locale()).Text() : "");
    // Print infos are made and removed on their own page: the page of the whole control only lists them.
    const PaneKind elementKind = node && !property ? ElementPaneKind(*node) : PaneKind::None;
    const bool elementPane = elementKind != PaneKind::None && (root_.collection || elementKind != PaneKind::PrintInfos);
    Pane* pane = property && node->writable ? PaneFor(PaneKindOf(*node->member))
                 : elementPane              ? PaneFor(elementKind)
                                            : nullptr;
    if (pane != shown_) {
        if (shown_) shown_->Show(Dialog(), false);
        shown_ = pane;
        if (shown_) shown_->Show(Dialog(), true);
    }
    FillPane();
}

void TreePage::FillPane() {
    if (auto* pane = dynamic_cast<ElementPane*>(shown_); pane && paneNode_) {
        pane->FillFor(ElementSite(), *paneNode_);
        return;
    }
    if (!paneNode_ || !shown_ || !paneNode_->member) return;
    Variant value;
    (void)paneNode_->object->GetProperty(paneNode_->member->dispid, value);
    filling_ = true;
    shown_->Fill(Dialog(), {*paneNode_->object, *paneNode_->member, value, control_.Get()});
    filling_ = false;
    paneDirty_ = false;
}

ElementPaneSite TreePage::ElementSite() {
    return {.dialog = Dialog(),
            .model = model_,
            .view = view_,
            .pages = site_,
            .control = *control_,
            .showError = [this](HRESULT result) { ShowError(result); },
            .readAgain = [this](TreeNode& node) { ReadAgain(node); },
            .showSelected = [this](TreeNode* node) { OnSelected(node); },
            .markModified = [this] { SetModified(true); }};
}

void TreePage::ReadAgain(TreeNode& node) {
    view_.ShowImage(node);
    if (model_.RenewStyleReference(node) && node.childrenMade) RebuildSubtree(node);
    // An edit that the user has not applied yet stays in its pane, to be applied over what changed.
    if (&node == paneNode_ && !paneDirty_) FillPane();
}

void TreePage::FollowKeptEdit() {
    if (kept_ && kept_->node) kept_->parts = PartsOf(*kept_->node);
}

void TreePage::RebuildSubtree(TreeNode& node) {
    // A kept edit beneath is found again by its labels, which a new subtree has too.
    if (kept_ && kept_->node && kept_->node->IsUnder(node)) kept_->node = nullptr;
    // The selection may not stay on an item that goes.
    if (paneNode_ && paneNode_->IsUnder(node)) {
        paneDirty_ = false;
        view_.Select(node);
    }
    view_.Rebuild(node);
    ++rebuilds_;
}

HBRUSH TreePage::CtlColor(HDC, HWND control) {
    return shown_ && shown_ == colorPane_ ? colorPane_->Background(control) : nullptr;
}

bool TreePage::OnDrawItem(WPARAM, LPARAM lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    return item && ((colorPane_ && colorPane_->DrawItem(*item)) || (picturePane_ && picturePane_->DrawItem(*item)) ||
                    (fontPane_ && fontPane_->DrawItem(*item)));
}

bool TreePage::OnCommand(int code, int controlId) {
    if (filling_) return true;
    if (auto* pane = dynamic_cast<ElementPane*>(shown_); pane && paneNode_) {
        return pane->OnCommand(ElementSite(), *paneNode_, code, controlId);
    }
    const bool colorChanged = shown_ && shown_ == colorPane_ && colorPane_->OnCommand(Dialog(), code, controlId);
    if (shown_ && PaneFor(PaneKind::StyleReference) == shown_ && controlId == IDC_PANE_STYLE_RESET &&
        code == BN_CLICKED && paneNode_) {
        ResetStyle(*paneNode_);
        return true;
    }
    HRESULT unloaded = S_OK;
    const bool pictured = shown_ && shown_ == picturePane_ && paneNode_ && paneNode_->member &&
                          picturePane_->OnCommand(Dialog(), code, controlId, *paneNode_->member, unloaded);
    if (FAILED(unloaded)) ShowError(unloaded);
    if (shown_ && shown_ == layoutPane_) {
        // Each of the two fields stands for its own property, which the tree shows as selected. With an edit
        // pending, moving the selection would apply it, so the selection stays until the edit is applied.
        if (const auto focused = layoutPane_->FocusedProperty(code, controlId)) {
            TreeNode* node = model_.FindMember(*control_, *focused);
            if (node && node != paneNode_ && !paneDirty_) view_.Select(*node);
            return true;
        }
    }
    const bool browsed = shown_ && shown_ == layoutPane_ && controlId == IDC_PANE_LAYOUT_BROWSE && code == BN_CLICKED &&
                         layoutPane_->Browse(Dialog(), GetTitle());
    if (colorChanged || pictured || browsed || (shown_ && shown_->IsChange(code, controlId))) {
        if (shown_ == fontPane_) fontPane_->Update(Dialog(), code, controlId);
        paneDirty_ = true;
        SetModified(true);
        return true;
    }
    return false;
}

bool TreePage::OnNotify(NMHDR* header, WPARAM, LRESULT& result) {
    if (!header || header->idFrom != IDC_TREE) return false;
    // Only the tree's own notifications carry an item. The dialog is a Unicode window, but either form may come, and
    // the item lies in the same place in both.
    const auto item = [header] { return reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem; };
    static_assert(offsetof(NMTREEVIEWA, itemNew.hItem) == offsetof(NMTREEVIEWW, itemNew.hItem));
    switch (header->code) {
        case TVN_ITEMEXPANDINGA:
        case TVN_ITEMEXPANDINGW:
            if (TreeNode* node = view_.NodeOf(item())) {
                AppendColumnIfNone(*node);
                view_.OnExpanding(*node);
            }
            result = FALSE;
            return true;
        case TVN_SELCHANGINGA:
        case TVN_SELCHANGINGW: result = LeaveSelected(view_.NodeOf(item())) ? FALSE : TRUE; return true;
        case TVN_SELCHANGEDA:
        case TVN_SELCHANGEDW: OnSelected(view_.NodeOf(item())); return true;
        case NM_DBLCLK:
            // A truth value turns over in its pane, to be applied like any edit.
            if (shown_ && shown_ == PaneFor(PaneKind::Boolean) && paneNode_ && view_.Selected() == paneNode_) {
                const bool on = IsDlgButtonChecked(Dialog(), IDC_PANE_TRUE) == BST_CHECKED;
                CheckRadioButton(Dialog(), IDC_PANE_TRUE, IDC_PANE_FALSE, on ? IDC_PANE_FALSE : IDC_PANE_TRUE);
                MarkPaneDirty();
            }
            return false;
        case NM_RCLICK:
            OpenMenu();
            result = TRUE;
            return true;
        default: return false;
    }
}

bool TreePage::LeaveSelected(TreeNode* coming) {
    if (!paneDirty_ || !paneNode_) return true;
    TreeNode& leaving = *paneNode_;
    const DISPID wanted = coming && coming->parent == &leaving && coming->member ? coming->member->dispid : 0;
    const int rebuilds = rebuilds_;
    // A value that the property refuses keeps the user where it was typed.
    if (FAILED(ApplyPane())) return false;
    if (!wanted || rebuilds == rebuilds_) return true;
    // Another style is shown under the item now, and the member that was clicked is gone with the old one.
    for (const auto& child : leaving.children) {
        if (child->member && child->member->dispid == wanted) {
            PostMessageA(view_.Window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(view_.ItemOf(*child)));
            break;
        }
    }
    return false;
}

void TreePage::ResetStyle(TreeNode& node) {
    // The style that the member names clears its own settings and inherits them all again.
    Variant value;
    if (const HRESULT result = node.object->GetProperty(node.member->dispid, value); FAILED(result)) {
        ShowError(result);
        return;
    }
    const auto style = AutoObject::From(ObjectOf(value));
    if (!style) return;
    Variant ignored;
    if (const HRESULT result = style->InvokeMethod(dispid::style::Reset, Arguments(), ignored); FAILED(result)) {
        ShowError(result);
        return;
    }
    control_->SetModified(true);
    // The control has changed, and OK or Apply is to keep it.
    SetModified(true);
    // The style shows wherever it is named, and in every member beneath the reference.
    const RcString name = TextPropertyOf(*style, dispid::style::Name);
    std::vector<TreeNode*> members;
    model_.ForEach([&](TreeNode& each) {
        if (each.kind != TreeNode::Kind::Property || !each.member || &each == &node) return;
        const bool named =
            !name.IsEmpty() && IsStyleObject(*each.object) && TextPropertyOf(*each.object, dispid::style::Name) == name;
        // What lies beneath the reference is made anew from the style below.
        if (named && !each.IsUnder(node)) members.push_back(&each);
    });
    // Reading one may make a subtree anew, and the nodes in it go.
    for (const int rebuilds = rebuilds_; TreeNode * each : members) {
        if (rebuilds_ != rebuilds) break;
        ReadAgain(*each);
    }
    site_.NotifyOthers(node.member->dispid, model_.PathOf(node), page_change::StyleReference);
    ReadAgain(node);
}

void TreePage::OpenMenu() {
    const DWORD position = GetMessagePos();
    TVHITTESTINFO hit{.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}};
    ScreenToClient(view_.Window(), &hit.pt);
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(view_.Window(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    TreeNode* node = view_.NodeOf(item);
    RECT bounds{};
    if (!node || !TreeView_GetItemRect(view_.Window(), item, &bounds, TRUE)) return;
    menu_.Open(*node, bounds);
}

HRESULT TreePage::PutFromMenu(TreeNode& node, const Variant& value) {
    const HRESULT result = Put(node, value);
    if (FAILED(result)) {
        ShowError(result);
        return result;
    }
    SetModified(true);
    return S_OK;
}

HRESULT TreePage::Apply(AutoObject&) {
    if (!IsDirty()) return S_OK;
    // Without its dialog the page applies what the dialog held when it went.
    VTL_RETURN_IF_FAILED(Dialog() ? ApplyPane() : ApplyKept());
    if (control_) (void)control_->Snapshot().Save();
    SetModified(false);
    return S_OK;
}

HRESULT TreePage::ApplyLayout(const std::optional<RcString>& fileName, const std::optional<RcString>& name) {
    const auto put = [&](DISPID dispid, const RcString& text) -> HRESULT {
        if (TreeNode* found = model_.FindMember(*control_, dispid)) return Put(*found, Variant(text.View()));
        return control_->PutPropertyAs(dispid, Variant(text.View()));
    };
    const bool shown = Dialog() && shown_ == layoutPane_;
    if (fileName) {
        if (const HRESULT result = put(dispid::control::LayoutFileName, *fileName); FAILED(result)) {
            ShowError(result, IDC_PANE_LAYOUT_FILE);
            return result;
        }
        // The names follow the new file.
        if (shown) FillPane();
    }
    // The name is the one that the user typed or chose, which the list of the new file may no longer show.
    if (name) {
        if (const HRESULT result = put(dispid::control::LayoutName, *name); FAILED(result)) {
            if (shown) {
                layoutPane_->Recall(Dialog(), std::nullopt, name);
                paneDirty_ = true;
            }
            ShowError(result, IDC_PANE_LAYOUT_NAME);
            return result;
        }
    }
    if (!shown) return S_OK;
    layoutPane_->Applied();
    paneDirty_ = false;
    if (paneNode_) ReadAgain(*paneNode_);
    return S_OK;
}

HRESULT TreePage::ApplyPane() {
    if (!paneDirty_ || !shown_ || !paneNode_ || !paneNode_->member) return S_OK;
    if (shown_ == layoutPane_) {
        const LayoutPane::Changes changes = layoutPane_->Pending(Dialog());
        return ApplyLayout(changes.fileName, changes.name);
    }
    if (const HRESULT refused = shown_->Refusal(Dialog()); FAILED(refused)) {
        ShowError(refused);
        return refused;
    }
    const auto value = shown_->Read(Dialog(), *paneNode_->member);
    if (!value) return S_OK;
    TreeNode& node = *paneNode_;
    const HRESULT result = Put(node, *value);
    if (FAILED(result)) {
        ShowError(result);
        return result;
    }
    paneDirty_ = false;
    if (model_.RenewStyleReference(node) && node.childrenMade) RebuildSubtree(node);
    return S_OK;
}

HRESULT TreePage::Put(TreeNode& node, Variant value) {
    const auto alive = control_;
    VTL_RETURN_IF_FAILED(node.object->PutPropertyAs(node.member->dispid, value));
    node.object->SetModified(true);
    view_.ShowImage(node);
    AfterChange(node);
    return S_OK;
}

TreeNode* TreePage::FindProperty(TreeNode& node, DISPID dispid, bool inStyles) {
    // A member that holds a collection is a property too, shown as its collection.
    if (node.member && node.kind != TreeNode::Kind::Object && node.member->dispid == dispid) return &node;
    if (!node.HasChildren() || (node.style && !inStyles)) return nullptr;
    AppendColumnIfNone(node);
    model_.MakeChildren(node);
    for (const auto& child : node.children) {
        if (TreeNode* found = FindProperty(*child, dispid, inStyles)) return found;
    }
    return nullptr;
}

HRESULT TreePage::SelectProperty(DISPID dispid) {
    // The frame names a property of an object that the page shows, not of a style that a property names: the
    // members of those styles, which may have the same numbers, are searched only when nothing else has it.
    TreeNode* found = nullptr;
    for (const bool inStyles : {false, true}) {
        if (!found && model_.Root()) found = FindProperty(*model_.Root(), dispid, inStyles);
    }
    if (!found) return E_FAIL;
    // What lies on the way is shown, so that the item can be.
    std::vector<TreeNode*> above;
    for (TreeNode* each = found->parent; each; each = each->parent) above.push_back(each);
    for (auto each = above.rbegin(); each != above.rend(); ++each) view_.OnExpanding(**each);
    view_.Select(*found);
    // A pane whose value was refused keeps the selection where it is, and the property is not shown.
    return view_.Selected() == found ? S_OK : E_FAIL;
}

// The framework's pages know the message by its number alone.
static_assert(HRESULT_CODE(error::InvalidSetting) == InvalidSettingMessage);

void TreePage::ShowError(HRESULT result, int focus) {
    const ResourceContext* resources = control_ ? control_->GetResourceContext().get() : nullptr;
    const ResourceContext fallback;
    const ResourceContext& messages = resources ? *resources : fallback;
    // The error's own message where the resources have one.
    ShowRefusal(resources, messages.LookupString(HRESULT_CODE(result)).IsEmpty()
                               ? RcString()
                               : messages.GetString(HRESULT_CODE(result)));
    if (!focus && shown_) focus = shown_->FocusControl(Dialog());
    if (const HWND control = focus && Dialog() ? GetDlgItem(Dialog(), focus) : nullptr) {
        SetFocus(control);
        // A refused text is selected, to be typed again; a list's choice is already shown as chosen.
        if (const BoundKind kind = BoundKindOf(control); kind == BoundKind::Edit) {
            SendMessageW(control, EM_SETSEL, 0, -1);
        } else if (kind == BoundKind::ComboBox) {
            SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
    }
}

}  // namespace vtl
