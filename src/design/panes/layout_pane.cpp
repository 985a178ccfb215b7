/*
 * Edits two texts of one control, its layout file and its layout name, in one group of dialog
 * fields. Fill loads both fields, IsChange raises a flag for the field that was edited, and
 * Pending reports the flagged texts until Applied lowers the flags. Recall and Browse write to a
 * field themselves and raise its flag as if the user had typed there.
 */
#include "design/panes/layout_pane.h"

#include <commdlg.h>

#include "controls/properties/layout_store.h"
#include "design/open_file_dialog.h"
#include "design/tree/tree_model.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/win32/com_text.h"
#include "resources/dispids.h"
#include "resources/errors.h"
#include "resources/string_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

RcString PropertyText(AutoObject* control, DISPID dispid) {
    return control ? TextPropertyOf(*control, dispid) : RcString();
}

}  // namespace

LayoutPane::LayoutPane()
    : Pane({IDC_PANE_LAYOUT_FILE_LABEL, IDC_PANE_LAYOUT_FILE, IDC_PANE_LAYOUT_BROWSE, IDC_PANE_LAYOUT_NAME_LABEL,
            IDC_PANE_LAYOUT_NAME}) {}

// Each assignment in a return is meant: it records the change and answers true at once.
bool LayoutPane::IsChange(int code, int controlId) {
    if (controlId == IDC_PANE_LAYOUT_FILE && code == EN_CHANGE) return fileChanged_ = true;
    if (controlId == IDC_PANE_LAYOUT_NAME && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        return nameChanged_ = true;
    }
    return false;
}

void LayoutPane::Fill(HWND dialog, const PaneSubject& subject) {
    if (subject.control) messages_ = subject.control->GetResourceContext();
    SetDlgItemTextW(dialog, IDC_PANE_LAYOUT_FILE,
                    PropertyText(subject.control, dispid::control::LayoutFileName).GetWide());
    // An edit control sends EN_CHANGE for text set by code too, before the call returns, so the
    // flag is lowered only after the text is in.
    fileChanged_ = false;
    const HWND names = GetDlgItem(dialog, IDC_PANE_LAYOUT_NAME);
    SendMessageA(names, CB_RESETCONTENT, 0, 0);
    const MemberTable* members = subject.control ? subject.control->GetClassInfo().GetMemberTable() : nullptr;
    const MemberEntry* layoutName = members ? members->Find(dispid::control::LayoutName) : nullptr;
    // The list comes from the filler in the member table of the control's class; if a link on the
    // way there is missing, the count is 0.
    const int listed = layoutName && layoutName->helper && layoutName->helper->filler
                           ? layoutName->helper->filler(names, subject.control)
                           : 0;
    if (listed <= 0) return;
    const RcString name = PropertyText(subject.control, dispid::control::LayoutName);
    const auto found =
        SendMessageA(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.Text()));
    if (found >= 0) {
        SendMessageA(names, CB_SETCURSEL, found, 0);
    } else {
        // A name that is not in the list still shows, as typed text.
        SetWindowTextW(names, name.GetWide());
    }
    nameChanged_ = false;
}

// A member other than LayoutFileName is read from the name field.
std::optional<Variant> LayoutPane::Read(HWND dialog, const MemberEntry& member) const {
    const int id = member.dispid == dispid::control::LayoutFileName ? IDC_PANE_LAYOUT_FILE : IDC_PANE_LAYOUT_NAME;
    return Variant(WindowTextOf(GetDlgItem(dialog, id)).View());
}

std::optional<DISPID> LayoutPane::FocusedProperty(int code, int controlId) {
    if (controlId == IDC_PANE_LAYOUT_FILE && code == EN_SETFOCUS) return dispid::control::LayoutFileName;
    if (controlId == IDC_PANE_LAYOUT_NAME && code == CBN_SETFOCUS) return dispid::control::LayoutName;
    return std::nullopt;
}

// An unset text means an untouched field; a set but empty one means that the user emptied it.
LayoutPane::Changes LayoutPane::Pending(HWND dialog) const {
    Changes changes;
    if (fileChanged_) changes.fileName = WindowTextOf(GetDlgItem(dialog, IDC_PANE_LAYOUT_FILE));
    if (nameChanged_) changes.name = WindowTextOf(GetDlgItem(dialog, IDC_PANE_LAYOUT_NAME));
    return changes;
}

// Call this after Fill, which would overwrite the texts. An unset text leaves its field and flag
// as they are.
void LayoutPane::Recall(HWND dialog, const std::optional<RcString>& fileName, const std::optional<RcString>& name) {
    if (fileName) {
        SetDlgItemTextW(dialog, IDC_PANE_LAYOUT_FILE, fileName->GetWide());
        fileChanged_ = true;
    }
    if (name) {
        SetDlgItemTextW(dialog, IDC_PANE_LAYOUT_NAME, name->GetWide());
        nameChanged_ = true;
    }
}

bool LayoutPane::Browse(HWND dialog, const RcString& title) {
    const RcString shown = WindowTextOf(GetDlgItem(dialog, IDC_PANE_LAYOUT_FILE));
    const auto path = ChooseFileToOpen(
        dialog,
        {.filter = string_id::LayoutFilter, .extension = "grx", .start = shown.View(), .moreFlags = OFN_CREATEPROMPT});
    if (!path) return false;
    const RcString chosen(*path);
    // Only a path that exists is checked for being a layout file. OFN_CREATEPROMPT lets the user
    // name a file still to be made, and that one has no content to check.
    if (GetFileAttributesA(chosen.Text()) != INVALID_FILE_ATTRIBUTES && !LayoutStore::IsLayoutFile(chosen)) {
        MessageBeep(MB_ICONEXCLAMATION);
        const RcString text =
            (messages_ ? *messages_ : ResourceContext()).GetString(HRESULT_CODE(error::InvalidLayoutFile));
        MessageBoxW(dialog, text.GetWide(), title.GetWide(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    SetDlgItemTextW(dialog, IDC_PANE_LAYOUT_FILE, chosen.GetWide());
    fileChanged_ = true;
    return true;
}

}  // namespace vtl
