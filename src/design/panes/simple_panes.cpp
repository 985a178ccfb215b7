/*
 * Holds what all panes share, the choice of a pane's kind, and the editors for typed text, True or
 * False, enumerations and choice lists. Fill writes the property's value into the dialog's
 * controls and Read builds a value from them again. These panes keep no copy of the value: between
 * the two calls it lives in the controls alone.
 */
#include "design/panes/simple_panes.h"

#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/win32/com_text.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

// A value that cannot be turned into text shows as empty.
RcString ValueText(const Variant& value) {
    Variant text;
    return SUCCEEDED(CoerceVariant(text, value, VT_BSTR)) ? TextOf(text) : RcString();
}

}  // namespace

void Pane::Show(HWND dialog, bool shown) const {
    for (const int id : controls_) {
        const HWND control = GetDlgItem(dialog, id);
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
        // A hidden control could still answer its access key, so it is disabled as well.
        // FocusControl relies on this state too.
        EnableWindow(control, shown);
    }
}

// The order of the ids given to the constructor decides which control is found first. If none
// takes input, the first id is returned, or 0 for a pane without controls.
int Pane::FocusControl(HWND dialog) const {
    for (const int id : controls_) {
        const HWND control = GetDlgItem(dialog, id);
        char name[16] = {};
        GetClassNameA(control, name, sizeof name);
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        // Button types are numbers, not single bits, so the type is masked out and compared whole.
        const bool label =
            lstrcmpiA(name, "STATIC") == 0 || (lstrcmpiA(name, "BUTTON") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX);
        if (control && !label && IsWindowEnabled(control)) return id;
    }
    return controls_.empty() ? 0 : controls_.front();
}

// The order of the tests decides where several fit. A colour is tested before the numbers, as its
// type may be numeric. A VT_I4 without constants is a Number even if it has a filler; with
// constants it passes on and, when no helper claims it, ends as Enumeration. A VT_BOOL with
// constants stays Boolean.
PaneKind PaneKindOf(const MemberEntry& member) {
    const PropTableHelper* helper = member.helper;
    const VARTYPE type = member.result.vt;
    const bool enumerated = !member.result.constants.empty();
    if (helper && helper->color) return PaneKind::Color;
    if ((type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_R8) && !enumerated) return PaneKind::Number;
    if (helper && helper->layout) return PaneKind::Layout;
    if (helper && helper->filler) return helper->controlName ? PaneKind::ControlChoice : PaneKind::Choice;
    if (type == VT_BOOL) return PaneKind::Boolean;
    if (helper && helper->style) return PaneKind::StyleReference;
    if (enumerated) return PaneKind::Enumeration;
    if (member.elementWise) return PaneKind::ReadOnly;
    if (helper && helper->font) return PaneKind::Font;
    if (helper && helper->picture) return PaneKind::Picture;
    if (type == VT_BSTR || type == VT_VARIANT) return PaneKind::String;
    return PaneKind::None;
}

// Setting the text sends EN_CHANGE, which IsChange cannot tell from typing, so the caller has to
// discount changes that arrive during Fill.
void EditPane::Fill(HWND dialog, const PaneSubject& subject) {
    SetWindowTextW(GetDlgItem(dialog, edit_), ValueText(subject.value).GetWide());
}

// The value is text even when the property is a number; nothing is converted or checked here.
std::optional<Variant> EditPane::Read(HWND dialog, const MemberEntry&) const {
    return Variant(WindowTextOf(GetDlgItem(dialog, edit_)).View());
}

BooleanPane::BooleanPane() : Pane({IDC_PANE_TRUE, IDC_PANE_FALSE}) {}

bool BooleanPane::IsChange(int code, int controlId) {
    return code == BN_CLICKED && (controlId == IDC_PANE_TRUE || controlId == IDC_PANE_FALSE);
}

void BooleanPane::Fill(HWND dialog, const PaneSubject& subject) {
    const bool on = BoolOf(subject.value);
    CheckRadioButton(dialog, IDC_PANE_TRUE, IDC_PANE_FALSE, on ? IDC_PANE_TRUE : IDC_PANE_FALSE);
}

// With neither button checked this reads as False.
std::optional<Variant> BooleanPane::Read(HWND dialog, const MemberEntry&) const {
    return Variant(IsDlgButtonChecked(dialog, IDC_PANE_TRUE) == BST_CHECKED);
}

EnumerationPane::EnumerationPane() : Pane({IDC_PANE_ENUM_LABEL, IDC_PANE_ENUM}) {}

bool EnumerationPane::IsChange(int code, int controlId) { return controlId == IDC_PANE_ENUM && code == LBN_SELCHANGE; }

// A constant's place in the list is its index in the table, and Read depends on that, so the list
// box must not sort.
void EnumerationPane::Fill(HWND dialog, const PaneSubject& subject) {
    const HWND list = GetDlgItem(dialog, IDC_PANE_ENUM);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const auto& constants = subject.member.result.constants;
    for (int index = 0; index < std::ssize(constants); ++index) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(subject.member.result.GetEnumText(index).Text()));
        // A value equal to no constant leaves nothing selected, and Read then gives no value. If
        // two constants are equal, the later one stays selected.
        if (CompareVariants(constants[static_cast<size_t>(index)].value, subject.value) == 0) {
            SendMessageA(list, LB_SETCURSEL, index, 0);
        }
    }
}

std::optional<Variant> EnumerationPane::Read(HWND dialog, const MemberEntry& member) const {
    const auto selected = SendDlgItemMessageA(dialog, IDC_PANE_ENUM, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected.
    if (selected < 0 || selected >= std::ssize(member.result.constants)) return std::nullopt;
    return Variant(LongOf(member.result.constants[static_cast<size_t>(selected)].value));
}

ChoicePane::ChoicePane(int combo) : Pane({IDC_PANE_CHOICE_LABEL, combo}), combo_(combo) {}

bool ChoicePane::IsChange(int code, int controlId) {
    return controlId == combo_ && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE);
}

void ChoicePane::Fill(HWND dialog, const PaneSubject& subject) {
    const HWND combo = GetDlgItem(dialog, combo_);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    if (subject.member.helper && subject.member.helper->filler) subject.member.helper->filler(combo, subject.control);
    const RcString text = ValueText(subject.value);
    const auto found =
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.Text()));
    if (found >= 0) SendMessageA(combo, CB_SETCURSEL, found, 0);
    // The search ignores case, so the text is set after the selection to keep the value's own
    // spelling: "price" may select "Price" but still shows as "price".
    SetWindowTextW(combo, text.GetWide());
}

std::optional<Variant> ChoicePane::Read(HWND dialog, const MemberEntry&) const {
    return Variant(WindowTextOf(GetDlgItem(dialog, combo_)).View());
}

}  // namespace vtl
