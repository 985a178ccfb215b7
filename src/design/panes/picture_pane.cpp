/*
 * Keeps one picture, taken from the property's value, loaded from a file or cleared, and paints it
 * in an owner-drawn preview. OnCommand changes only the picture held here; Read hands it out to be
 * put into the property. Each change invalidates the preview, and the repaint then arrives through
 * DrawItem.
 */
#include "design/panes/picture_pane.h"

#include <olectl.h>

#include "design/open_file_dialog.h"
#include "framework/automation/member_table.h"
#include "framework/win32/gdi.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/screen_dc.h"
#include "framework/win32/stream.h"
#include "framework/win32/unique_handle.h"
#include "resources/string_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

/// The picture in a file: E_FAIL when the file cannot be read, and the loader's failure when it holds no picture.
HRESULT LoadPictureFile(const std::string& path, InterfacePtr<IPicture>& picture) {
    const HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return E_FAIL;
    // From here on the handle has an owner, so the early returns below need no closing of their
    // own.
    const OwnedFile owned(opened);
    const HANDLE file = owned.Get();
    LARGE_INTEGER size{};
    // Empty files and those of 64 MiB (67,108,864 bytes) or more are refused, so the casts to
    // DWORD and LONG below cannot cut the size.
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart >= (64 << 20)) return E_FAIL;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // A short read is a failure too, since the rest of the buffer would be zeros.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()) {
        return E_FAIL;
    }
    const auto stream = CreateMemoryStream(bytes);
    if (!stream) return E_OUTOFMEMORY;
    return OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, picture.PutVoid());
}

}  // namespace

PicturePane::PicturePane()
    : Pane({IDC_PANE_PICTURE_BROWSE, IDC_PANE_PICTURE_CLEAR, IDC_PANE_PREVIEW_LABEL, IDC_PANE_PREVIEW}) {}

// The buttons are handled by OnCommand, so no notification counts as a change here.
bool PicturePane::IsChange(int, int) { return false; }

void PicturePane::Fill(HWND dialog, const PaneSubject& subject) {
    picture_ = Query<IPicture>(ObjectOf(subject.value));
    InvalidateRect(GetDlgItem(dialog, IDC_PANE_PREVIEW), nullptr, TRUE);
}

std::optional<Variant> PicturePane::Read(HWND, const MemberEntry&) const {
    if (!picture_) return Variant();
    return Variant(static_cast<IUnknown*>(picture_.Get()));
}

// The failure is written only when a file is refused. A cancelled dialog also returns false but
// leaves it alone, so the caller must set it beforehand to tell the two apart.
bool PicturePane::OnCommand(HWND dialog, int code, int controlId, const MemberEntry& member, HRESULT& failure) {
    if (code != BN_CLICKED) return false;
    if (controlId == IDC_PANE_PICTURE_CLEAR) {
        picture_.Clear();
    } else if (controlId == IDC_PANE_PICTURE_BROWSE) {
        // A mouse pointer may be a cursor or an icon; any other picture is a bitmap.
        const bool pointer = member.helper && member.helper->icon && member.helper->cursor;
        const auto path =
            ChooseFileToOpen(dialog, {.filter = pointer ? string_id::PointerFilter : string_id::BitmapFilter});
        if (!path) return false;
        InterfacePtr<IPicture> loaded;
        // A file that gives no picture leaves the one that the pane has.
        if (const HRESULT result = LoadPictureFile(*path, loaded); FAILED(result) || !loaded) {
            // A loader that succeeds without giving a picture is reported as E_FAIL, so that a
            // refusal never carries a success code.
            failure = FAILED(result) ? result : E_FAIL;
            return false;
        }
        picture_ = std::move(loaded);
    } else {
        return false;
    }
    InvalidateRect(GetDlgItem(dialog, IDC_PANE_PREVIEW), nullptr, TRUE);
    return true;
}

bool PicturePane::DrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlID != IDC_PANE_PREVIEW) return false;
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks the area to the inside of the edge, and the sizes below are measured from
    // that.
    DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (!picture_) return true;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture_->get_Width(&width);
    picture_->get_Height(&height);
    const SIZE pixels = ScreenDC().HimetricToDevice(SIZE{width, height});
    // A zero size would be a divisor in MulDiv below.
    if (pixels.cx <= 0 || pixels.cy <= 0) return true;
    // At its own size, from its top left corner: a picture larger than the frame is cut there, not squeezed.
    const int shownX = std::min<int>(pixels.cx, area.right - area.left);
    const int shownY = std::min<int>(pixels.cy, area.bottom - area.top);
    // The part of the source that fits, in HIMETRIC: a picture 2540 wide that takes 96 pixels, in
    // a frame of 48, gives 2540 * 48 / 96 = 1270.
    const auto sourceX = static_cast<OLE_XSIZE_HIMETRIC>(MulDiv(width, shownX, pixels.cx));
    const auto sourceY = static_cast<OLE_YSIZE_HIMETRIC>(MulDiv(height, shownY, pixels.cy));
    // A picture's source coordinates start at the bottom and grow upwards, so drawing starts at
    // the full height and runs down by a negative one.
    picture_->Render(item.hDC, area.left, area.top, shownX, shownY, 0, height, sourceX, -sourceY, nullptr);
    return true;
}

}  // namespace vtl
