/*
 * Runs the system's open-file dialog for a request; the filter text and the path stay in local
 * strings that outlive the call.
 */
#include "design/open_file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "framework/server/resource_module.h"

namespace vtl {

std::optional<std::string> ChooseFileToOpen(HWND owner, const OpenFileRequest& request) {
    // The terminator that loading adds, and the one pushed here, end the list of pairs.
    std::string filters(LoadResString(request.filter).View());
    filters.push_back('\0');
    std::string path(request.start);
    // The dialog writes the chosen path over the start path, so the buffer has 32768 characters,
    // or the start path's length plus its terminator when that is more.
    path.resize(std::max<size_t>(path.size() + 1, 32 * 1024), '\0');
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .lpstrFilter = filters.c_str(),
                         .lpstrFile = path.data(),
                         .nMaxFile = static_cast<DWORD>(path.size()),
                         .Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | request.moreFlags,
                         .lpstrDefExt = request.extension};
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    path.resize(std::strlen(path.c_str()));
    return path;
}

}  // namespace vtl
