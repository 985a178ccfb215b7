/*
 * Opens a fixed help file through the system's HTML Help viewer, which is looked up at run time.
 * `ShowHelp` builds the path, lets the control alter it and then calls the viewer, or does nothing
 * when there is none.
 */
#include "controls/properties/control_help.h"

#include <htmlhelp.h>

#include "framework/control/control_base.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

constexpr char HelpFileName[] = "vtll7.chm";

using HtmlHelpFunction = decltype(&HtmlHelpA);

/// Null when the system has no help viewer. The library is never freed, since its window outlives the call.
HtmlHelpFunction FindHtmlHelp() {
    const HMODULE viewer = LoadLibraryExA("hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!viewer) return nullptr;
    return reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpA")));
}

RcString HelpFilePath(const RcString& directory) {
    std::wstring folder = directory.GetWide();
    if (folder.empty()) {
        folder = ServerPath();
        // Keeps the last backslash: "C:\Bin\a.ocx" becomes "C:\Bin\", to which the next step adds
        // nothing, whereas a given "D:\Help" gains one.
        folder.erase(folder.rfind(L'\\') + 1);
    }
    if (!folder.ends_with(L'\\')) folder += L'\\';
    return ToAnsi(folder) + HelpFileName;
}

}  // namespace

void ShowHelp(ControlBase& control, const RcString& directory, int context) {
    // Looked up on the first call only; a null result is kept as well.
    static const HtmlHelpFunction htmlHelp = FindHtmlHelp();
    if (!htmlHelp) return;
    RcString path = HelpFilePath(directory);
    control.AlternateFileName(path);
    htmlHelp(control.RealWindow(), path.Text(), context != 0 ? HH_HELP_CONTEXT : HH_DISPLAY_TOPIC, context);
}

}  // namespace vtl
