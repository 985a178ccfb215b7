/*
 * Builds the designer's context menu for a control's columns, splits, fields and layouts, and
 * carries out its commands. Opening the menu also prepares the grid: the clicked split and column
 * become current, and a selection that does not hold the clicked column is dropped.
 * RunDesignCommand later reads the selection and the current column or split afresh from the grid,
 * so that state decides what a command works on. It clears the control's old error record before
 * each command, because ReportFailure takes its text from there.
 */
#include "design/design_menu.h"

#include "controls/properties/layout_store.h"
#include "controls/properties/refresh_methods.h"
#include "controls/window/bound_control.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/grid_port.h"
#include "design/column_clipboard.h"
#include "framework/automation/coercion.h"
#include "framework/server/resource_context.h"
#include "framework/server/resource_module.h"
#include "framework/win32/guard.h"
#include "framework/win32/unique_handle.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "resources/string_ids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// BuildMenu draws an item with this number as a line, so no real command may be numbered 0.
constexpr WORD Separator = 0;

/// The menu's items in order, each with its text: a message of the control's language, or a string of the resource
/// module.
struct MenuItem {
    WORD command;
    UINT message;
    UINT string = 0;
};

// The order here is the order on screen. Show enables items by command number and not by place, so
// rows can be moved freely; a new command without an entry in Show's table stays enabled at all
// times.
constexpr MenuItem MenuItems[] = {
    {design_command::Cut, message_id::Cut},
    {design_command::Copy, message_id::Copy},
    {design_command::Paste, message_id::Paste},
    {design_command::Delete, message_id::Delete},
    {design_command::Insert, message_id::Insert},
    {design_command::Append, message_id::Append},
    {Separator, 0},
    {design_command::Split, message_id::Split},
    {design_command::RemoveSplit, message_id::Remove},
    {Separator, 0},
    {design_command::Properties, message_id::Properties},
    {design_command::RetrieveFields, message_id::RetrieveFields},
    {design_command::ClearFields, message_id::ClearFields},
    {Separator, 0},
    {design_command::LoadLayout, 0, string_id::LoadLayout},
    {design_command::SaveLayout, 0, string_id::SaveLayout},
    {design_command::RemoveLayout, 0, string_id::RemoveLayout},
};

LONG LongProperty(BoundControl& control, DISPID dispid) {
    Variant value;
    // A failed read gives 0, which callers cannot tell from a property whose value is 0.
    return SUCCEEDED(control.GetProperty(dispid, value)) ? LongOf(value) : 0;
}

RcString MessageText(BoundControl& control, UINT message, const char* arguments = nullptr) {
    const auto& resources = control.GetResourceContext();
    // A control without a resource context gets its text from a default one, so there is a source
    // for the message in either case.
    return (resources ? *resources : ResourceContext()).GetString(message, arguments);
}

OwnedMenu BuildMenu(BoundControl& control) {
    OwnedMenu menu(CreatePopupMenu());
    for (const MenuItem& item : MenuItems) {
        if (item.command == Separator) {
            AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const RcString text = item.string ? LoadResString(item.string) : MessageText(control, item.message);
        AppendMenuA(menu.Get(), MF_STRING, item.command, text.Text());
    }
    return menu;
}

/// The commands that change the columns or the splits leave the layout edited, and the control to be saved.
void MarkEdited(BoundControl& control) {
    control.SetModified(true);
    control.MarkLayoutEdited();
}

/// After the columns have changed: the splits take their modes again, and the grid is laid out anew.
void Rearrange(BoundControl& control) {
    control.Columns().ApplySplitModes();
    control.Port().Relayout();
}

/// Shows a failure of a command that the designer asked for: the error of the object that failed, or of the control,
/// or else the system's text, or else the error's number, since the texts of the lowest control errors belong to the
/// container.
void ReportFailure(BoundControl& control, HRESULT result, AutoObject* failed = nullptr) {
    if (SUCCEEDED(result)) return;
    // The failed object's record goes before the control's, but only if it has one. The clipboard
    // is passed here by the copy and paste commands, so its own error text is preferred.
    const bool described = failed && failed->Errors().GetRecord();
    const auto& record = (described ? *failed : control).Errors().GetRecord();
    RcString text = record ? record->GetDescription() : RcString();
    if (text.IsEmpty()) {
        wchar_t system[512] = {};
        // For a code that the system does not know, nothing is written and the buffer stays empty,
        // which leads on to the number below. Inserts are ignored because no arguments are passed
        // for placeholders such as %1.
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(result),
                       0, system, 512, nullptr);
        text.AssignWide(system);
    }
    if (text.IsEmpty()) {
        // A control error is shown by its low 16 bits, so one that ends in 0x017C reads 380. Any
        // other code is shown whole as a signed number: 0x80004005 would read -2147467259.
        const long number = IsControlError(result) ? HRESULT_CODE(result) : static_cast<long>(result);
        text = MessageText(control, message_id::CommandFailed, std::to_string(number).c_str());
    }
    MessageBoxW(control.RealWindow(), text.GetWide(), control.GetUserTypeName().GetWide(),
                MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void CopyColumns(BoundControl& control, bool cut) {
    const GridPort& port = control.Port();
    ColumnClipboard clipboard;
    // Without a selection the current column is copied. DeleteSelectedColumns chooses in the same
    // way, so a cut removes the columns that it has copied.
    const int first = port.Perform(msg::GetFirstSelectedPosition);
    HRESULT result = S_OK;
    if (first > 0) {
        // The loop stops at the first column that fails, and the clipboard is then not written at
        // all, so it never receives part of a selection.
        for (int column = first; column <= port.Perform(msg::GetColumnCount) && SUCCEEDED(result); ++column) {
            if (port.Perform(msg::IsColumnSelected, column)) result = clipboard.AddColumn(control, column);
        }
    } else {
        result = clipboard.AddColumn(control, port.Perform(msg::GetCurrentColumn));
    }
    if (SUCCEEDED(result)) result = clipboard.CopyToClipboard();
    // A cut deletes only what is safely on the clipboard.
    if (SUCCEEDED(result) && cut) DeleteSelectedColumns(control);
    ReportFailure(control, result, &clipboard);
}

void PasteColumns(BoundControl& control) {
    const GridPort& port = control.Port();
    ColumnClipboard clipboard;
    // If no columns can be read from the clipboard, the command ends without a message and before
    // the grid is touched.
    if (const HRESULT result = clipboard.PasteFromClipboard(); FAILED(result)) return;
    const int first = port.Perform(msg::GetFirstSelectedPosition);
    std::vector<int> selected;
    // The selected positions are noted before anything is inserted, because pasting selects the
    // new columns instead. Without a selection the loop does not run and nothing will be replaced.
    for (int column = first > 0 ? first : 1; first > 0 && column <= port.Perform(msg::GetColumnCount); ++column) {
        if (port.Perform(msg::IsColumnSelected, column)) selected.push_back(column);
    }
    // A grid without columns answers 0 for its current one; the columns then come first.
    const int position = std::max(1, first > 0 ? first : port.Perform(msg::GetCurrentColumn));
    const HRESULT result = clipboard.PasteColumns(control, position);
    // Returning here keeps the columns that were to be replaced.
    if (FAILED(result)) return ReportFailure(control, result, &clipboard);
    // The selected columns make way only once the new ones stand, which were inserted before them.
    for (auto column = selected.rbegin(); column != selected.rend(); ++column) {
        port.Perform(msg::RemoveColumn, *column + clipboard.Count());
    }
    MarkEdited(control);
    Rearrange(control);
    // Arranging the splits anew forgets the selection; the pasted columns stay selected.
    port.Perform(msg::ClearColumnSelection);
    // These positions still hold after the removal, since every removed column stood behind the
    // pasted ones.
    for (int column = position; column < position + clipboard.Count(); ++column) {
        port.Perform(msg::SelectColumn, column, true);
    }
}

void InsertColumn(BoundControl& control, bool append) {
    const GridPort& port = control.Port();
    const int first = port.Perform(msg::GetFirstSelectedPosition);
    const int count = port.Perform(msg::GetColumnCount);
    // Appending to 3 columns gives position 4. Inserting takes the first selected column or else
    // the current one, and at least 1, so that a grid without columns, whose current column is 0,
    // gets its first.
    const int position = append ? count + 1 : std::max(1, first > 0 ? first : port.Perform(msg::GetCurrentColumn));
    MarkEdited(control);
    port.Perform(msg::InsertColumn, position);
    Rearrange(control);
    // Only an appended column is made current here, and only now that it exists and the grid has
    // been laid out.
    if (append) port.Perform(msg::SetCurrentColumn, position);
}

void InsertSplit(BoundControl& control) {
    const GridPort& port = control.Port();
    if (port.Perform(msg::InsertSplit, port.Perform(msg::GetCurrentSplit)) == Status::Ok) control.SetModified(true);
    control.MarkLayoutEdited();
}

void RemoveSplit(BoundControl& control) {
    const GridPort& port = control.Port();
    if (port.Perform(msg::DeleteSplit, port.Perform(msg::GetCurrentSplit)) == Status::Ok) {
        control.SetModified(true);
        // A single split that is left with a fixed size would not fill the control.
        if (port.Perform(msg::GetSplitCount) == 1) {
            // A split that has no size to report or is already scalable is left alone, so the view
            // change is fired only when a size has been set.
            const auto size = port.Perform(msg::GetSplitSize, 1);
            if (size && size->mode != SplitSizeMode::Scalable) {
                port.Perform(msg::SetSplitSize, 1, SplitSize{SplitSizeMode::Scalable, 1});
                control.FireViewChange();
            }
        }
    }
    control.MarkLayoutEdited();
}

HRESULT SaveLayout(BoundControl& control) {
    LayoutStore& layouts = control.Layouts();
    // A failure returns from here, so the layout is not loaded over edits that were not saved.
    VTL_RETURN_IF_FAILED(layouts.Save(layouts.Name()));
    // The saved layout comes back as a file holds it; a failed save keeps the edits.
    return layouts.Load();
}

bool CanLoadLayout(BoundControl& control) {
    // RunDesignCommand tests this when the command arrives and does not rely on the item having
    // been greyed. With an empty name, or one that the directory does not list, the command does
    // nothing.
    const LayoutStore& layouts = control.Layouts();
    return !layouts.Name().IsEmpty() && layouts.Directory().Contains(layouts.Name().View());
}

class DesignMenu final : public DesignCommands {
public:
    void ShowDesignContextMenu(BoundControl& control, POINT point) override {
        GuardVoid([&] { Show(control, point); });
    }
    void OnDesignMenuCommand(BoundControl& control, WORD command) override {
        GuardVoid([&] { RunDesignCommand(control, command); });
    }
    // Goes by way of the command, so the user is asked first here too. ClearFieldsAfterAsking then
    // calls the free function of the same name, not this method.
    void ClearFields(BoundControl& control) override { OnDesignMenuCommand(control, design_command::ClearFields); }

private:
    static void Show(BoundControl& control, POINT point) {
        // TrackPopupMenu runs a message loop of its own, in which others may let go of the
        // control; this reference holds it until the method ends.
        const auto alive = control.KeepAlive();
        const GridPort& port = control.Port();
        const int split = port.Perform(msg::SplitFromPoint, point);
        // A point outside the splits opens no menu.
        if (split <= 0) return;
        // The split commands work on the current split, so the clicked one has to become current
        // before the menu opens.
        port.Perform(msg::SetCurrentSplit, split);
        const int clicked = port.Perform(msg::ColumnFromPoint, point);
        const bool selected = port.Perform(msg::GetFirstSelectedPosition) > 0;
        const int columns = port.Perform(msg::GetColumnCount);
        const int splits = port.Perform(msg::GetSplitCount);
        // A click inside the selection keeps it, so the command takes all selected columns. A
        // click on another column drops it, and the commands then fall back on the current column,
        // which is set to the clicked one below.
        if (clicked > 0 && !port.Perform(msg::IsColumnSelected, clicked)) port.Perform(msg::ClearColumnSelection);

        const bool normalView = LongProperty(control, id::DataView) == vnlNormalView;
        const LayoutStore& layouts = control.Layouts();
        // Saving needs both a file and a layout name, removing needs a name that the directory
        // lists, and loading needs all of these.
        const bool namesLayout = !layouts.FileName().IsEmpty() && !layouts.Name().IsEmpty();
        const bool listed = !layouts.Name().IsEmpty() && layouts.Directory().Contains(layouts.Name().View());
        ColumnClipboard clipboard;
        const std::pair<WORD, bool> enabled[] = {
            {design_command::Cut, columns > 0},
            {design_command::Copy, columns > 0},
            {design_command::Insert, columns > 0},
            {design_command::Paste, clipboard.CanPaste()},
            {design_command::Delete, selected},
            {design_command::Append, true},
            {design_command::Properties, true},
            {design_command::RetrieveFields, LongProperty(control, id::DataMode) == vnlBound},
            {design_command::Split, columns > 0 && normalView},
            {design_command::RemoveSplit, splits >= 2 && normalView},
            {design_command::ClearFields, control.State().layoutType != LayoutType::None},
            {design_command::LoadLayout, namesLayout && listed},
            {design_command::SaveLayout, namesLayout},
            {design_command::RemoveLayout, listed},
        };
        const OwnedMenu menu = BuildMenu(control);
        for (const auto& [command, on] : enabled) {
            // Items are found by their command number, so this table need not follow the menu's
            // order.
            EnableMenuItem(menu.Get(), command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
        }
        if (clicked > 0) port.Perform(msg::SetCurrentColumn, clicked);

        POINT screen = point;
        // The menu is placed in screen coordinates, while the grid was asked with the client ones;
        // hence the converted copy.
        ClientToScreen(control.RealWindow(), &screen);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        // The choice is not returned here, since TPM_RETURNCMD is not given: Windows sends it to
        // the control's window as WM_COMMAND. The menu itself is destroyed when the method ends.
        TrackPopupMenu(menu.Get(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, control.RealWindow(), nullptr);
    }
};

}  // namespace

void DeleteSelectedColumns(BoundControl& control) {
    const GridPort& port = control.Port();
    const int current = port.Perform(msg::GetCurrentColumn);
    const int first = port.Perform(msg::GetFirstSelectedPosition);
    int deleted = 0;
    if (first > 0) {
        // Goes from the last column down, so that a removal shifts only columns already looked at.
        // Upwards, with 2 and 3 selected, removing 2 would move 3 into its place and the loop
        // would step over it.
        for (int column = port.Perform(msg::GetColumnCount); column >= first; --column) {
            if (!port.Perform(msg::IsColumnSelected, column)) continue;
            port.Perform(msg::RemoveColumn, column);
            ++deleted;
        }
    } else if (current > 0) {
        port.Perform(msg::RemoveColumn, current);
        deleted = 1;
    }
    // When nothing was removed, the control is not marked as changed.
    if (deleted == 0) return;
    port.Relayout();
    MarkEdited(control);
}

void ClearFieldsAfterAsking(BoundControl& control) {
    // Without a layout there is nothing to replace, so no question is asked.
    if (control.State().layoutType == LayoutType::None) return;
    const RcString question = MessageText(control, message_id::ReplaceLayout);
    if (MessageBoxW(control.RealWindow(), question.GetWide(), control.GetUserTypeName().GetWide(),
                    MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL) != IDOK) {
        return;
    }
    ClearFields(control);
}

void RunDesignCommand(BoundControl& control, WORD command) {
    // Message boxes and property pages let other code run while they are open, so the control is
    // held until the command is done.
    const auto alive = control.KeepAlive();
    // What an earlier call left there would describe another failure.
    control.Errors().SetRecord(nullptr);
    switch (command) {
        case design_command::Cut: return CopyColumns(control, true);
        case design_command::Copy: return CopyColumns(control, false);
        case design_command::Paste: return PasteColumns(control);
        case design_command::Delete: return DeleteSelectedColumns(control);
        case design_command::Insert: return InsertColumn(control, false);
        case design_command::Append: return InsertColumn(control, true);
        // The results of this command and of the next are dropped, so a failure of either brings
        // up no message from here.
        case design_command::Properties: (void)control.ShowPropertyPages(control.RealWindow()); return;
        case design_command::RetrieveFields: (void)OpenRowSource(control); return;
        case design_command::ClearFields: return ClearFieldsAfterAsking(control);
        case design_command::Split: return InsertSplit(control);
        case design_command::RemoveSplit: return RemoveSplit(control);
        case design_command::SaveLayout: return ReportFailure(control, SaveLayout(control));
        case design_command::RemoveLayout:
            return ReportFailure(control, control.Layouts().Remove(control.Layouts().Name()));
        case design_command::LoadLayout:
            if (CanLoadLayout(control)) ReportFailure(control, control.Layouts().Load());
            return;
        default: return;
    }
}

DesignCommands& TheDesignMenu() {
    // One instance, made at the first call, serves all controls. It can be shared because it has
    // no fields: each call brings its own control.
    static DesignMenu menu;
    return menu;
}

}  // namespace vtl
