/*
 * Builds the menu and the toolbar of the preview from the same tables, so that both offer the same
 * commands under the same identifiers. A caption is asked of the print settings first, and the
 * table's text stands in when the answer is empty. Afterwards the commands are switched in both
 * places together, and the menu alone is consulted for whether one is enabled.
 */
#include "companions/print/preview/preview_commands.h"

#include "companions/print/list/automated.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

struct MenuItem {
    PrintInfo_MenuConstants command;
    const char* text;
    /// A line comes before it.
    bool beginsGroup = false;
};

constexpr MenuItem FileItems[] = {
    {vnlMenuPrint, "&Print"},
    {vnlMenuExport, "&Export..."},
    {vnlMenuClose, "&Close", true},
};

constexpr MenuItem ViewItems[] = {
    {vnlMenuFirstPage, "&First Page"}, {vnlMenuPreviousPage, "&Previous Page"}, {vnlMenuNextPage, "&Next Page"},
    {vnlMenuLastPage, "&Last Page"},   {vnlMenuZoomIn, "Zoom &In", true},       {vnlMenuZoomOut, "Zoom &Out"},
    {vnlMenuWholePage, "&Whole Page"},
};

// The titles of the menus are looked up in the same way as their items.
std::string TextOf(const Automated& printInfo, const MenuItem& item) {
    const std::string own = printInfo.Ask(dispid::print_info::GetMenuText, int{item.command});
    return own.empty() ? item.text : own;
}

void AddButton(HWND toolbar, TBBUTTON button) {
    SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
}

void AddSeparator(HWND toolbar) { AddButton(toolbar, {.fsStyle = BTNS_SEP}); }

void AddButton(HWND toolbar, PrintInfo_MenuConstants command, std::string text) {
    // A menu text may carry a shortcut after a tab and mark its access key, neither of which
    // belongs on a button: "&Print\tCtrl+P" becomes "Print".
    text = text.substr(0, text.find('\t'));
    std::erase(text, '&');
    AddButton(toolbar, {.iBitmap = I_IMAGENONE,
                        .idCommand = static_cast<int>(CommandIdentifier(command)),
                        .fsState = TBSTATE_ENABLED,
                        .fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE,
                        .iString = reinterpret_cast<INT_PTR>(text.c_str())});
}

HWND CreateToolbar(HWND window) {
    constexpr SIZE ButtonPaddingPixels{14, 10};
    const HWND toolbar = CreateWindowA(TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST, 0, 0,
                                       0, 0, window, nullptr, nullptr, nullptr);
    // The toolbar has to know the size of the button structure before the first button is added.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, 0);
    SendMessageA(toolbar, TB_SETPADDING, 0, MAKELPARAM(ButtonPaddingPixels.cx, ButtonPaddingPixels.cy));
    return toolbar;
}

}  // namespace

PreviewCommands::PreviewCommands(HWND window, const Automated& printInfo, bool allowFiles)
    : toolbar_(CreateToolbar(window)) {
    OwnedMenu bar(CreateMenu());
    const auto addMenu = [&](const MenuItem& title, std::span<const MenuItem> items) {
        OwnedMenu menu(CreatePopupMenu());
        for (const MenuItem& item : items) {
            // Skipping comes before the separators, so an item that is left out leaves no line
            // behind.
            if (item.command == vnlMenuExport && !allowFiles) continue;
            const std::string text = TextOf(printInfo, item);
            if (item.beginsGroup) AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
            AppendMenuA(menu.Get(), MF_STRING, CommandIdentifier(item.command), text.c_str());
            if (item.beginsGroup) AddSeparator(toolbar_);
            AddButton(toolbar_, item.command, text);
        }
        const std::string text = TextOf(printInfo, title);
        // Once appended, the popup belongs to the bar and goes with it, so it is detached here.
        // The bar in turn is let go when the window takes it over.
        AppendMenuA(bar.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(menu.Detach()), text.c_str());
    };
    addMenu({vnlMenuFile, "&File"}, FileItems);
    AddSeparator(toolbar_);
    addMenu({vnlMenuView, "&View"}, ViewItems);
    menu_ = bar.Detach();
    SetMenu(window, menu_);
}

std::optional<PrintInfo_MenuConstants> PreviewCommands::CommandOf(UINT identifier) {
    if (identifier < CommandIdentifier(vnlMenuFile) || identifier > CommandIdentifier(vnlMenuWholePage))
        return std::nullopt;
    // This gives the command back only if vnlMenuFile is 0. The range check also takes it and
    // vnlMenuWholePage for the two ends of the enumeration. IDCANCEL lies below the range.
    return PrintInfo_MenuConstants(identifier - CommandIdentifier(vnlMenuFile));
}

void PreviewCommands::Enable(PrintInfo_MenuConstants command, bool enabled) const {
    // Menu and toolbar must change together, because IsEnabled reads the state from the menu.
    EnableMenuItem(menu_, CommandIdentifier(command), enabled ? MF_ENABLED : MF_GRAYED);
    SendMessageA(toolbar_, TB_ENABLEBUTTON, CommandIdentifier(command), enabled);
}

bool PreviewCommands::IsEnabled(PrintInfo_MenuConstants command) const {
    // For an item that is not there, every bit is set.
    return !(GetMenuState(menu_, CommandIdentifier(command), MF_BYCOMMAND) & MF_GRAYED);
}

}  // namespace vtl
