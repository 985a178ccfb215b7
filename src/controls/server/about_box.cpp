/*
 * Shows a modal dialog about the control, built from the description of its library. ShowAboutBox
 * creates the dialog object on the stack, and Show passes its address through the dialog's
 * creation parameter, so that the static procedure can find the object again and hand it each
 * message. The texts are filled in once at the start, while the heading is painted by hand in the
 * largest font that fits its area. A click on the link closes the dialog and then opens the link's
 * text with the shell.
 */
#include "controls/server/about_box.h"

#include <shellapi.h>

#include "controls/server/satellite_modules.h"
#include "framework/control/control_base.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "resources/about_dialog.h"
#include "resources/resource_ids.h"

namespace vtl {
namespace {

constexpr char BuildLine[] = "Build 7.0.0287";
constexpr char DefaultHeadingFace[] = "Arial";
/// The heading is drawn in reverse from this word on.
constexpr std::string_view EditionWord = "Pro";
constexpr COLORREF LinkColor = RGB(0x40, 0x40, 0xC0);
constexpr COLORREF Black = RGB(0, 0, 0);

/// The description without the company's name before it and the remark in brackets after it.
std::string HeadingOf(std::string_view description) {
    // "Maker Grid Pro (Trial)" first loses "Maker " and then everything from the bracket on, which
    // leaves "Grid Pro " with its last blank. Without a blank or a bracket the corresponding cut
    // is left out.
    if (const size_t blank = description.find(' '); blank != description.npos) description.remove_prefix(blank + 1);
    return std::string(description.substr(0, description.find('(')));
}

// The width depends on the font selected in the device context at the moment, so the caller
// selects the font first. The length is passed along because a view need not end in a zero.
int TextWidth(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

/// Null, which leaves the system font in place, when none can be made.
GdiObject<HFONT> LargestFontThatFits(HDC dc, const std::string& face, std::string_view text, const RECT& area) {
    LOGFONTA description{.lfHeight = Height(area), .lfWeight = FW_EXTRABOLD, .lfCharSet = DEFAULT_CHARSET};
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
    // terminated; a longer one is cut.
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    for (;; --description.lfHeight) {
        GdiObject<HFONT> font(CreateFontIndirectA(&description));
        // The selection ends with the lambda, before the font can be deleted, since GDI does not
        // delete a font that is still selected into a device context.
        const auto fits = [&] {
            const SelectedObject selected(dc, font.Get());
            return TextWidth(dc, text) <= Width(area);
        };
        // The loop starts at the full height of the area and goes down by one: for an area 30 high
        // it tries 30, 29, 28 and so on. A height of 1 is taken even if the text is still too
        // wide, which guarantees an end.
        if (!font || description.lfHeight <= 1 || fits()) return font;
    }
}

/// The shell is loaded only for the rare user who follows the link.
void OpenWithShell(const std::string& address) {
    const OwnedLibrary shell(LoadLibraryExA("shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    const FARPROC entry = shell ? GetProcAddress(shell.Get(), "ShellExecuteA") : nullptr;
    const auto execute = reinterpret_cast<decltype(&ShellExecuteA)>(reinterpret_cast<void (*)()>(entry));
    // A missing library or entry point leaves the pointer null, and the link then does nothing.
    // The library is released only on return, after the call is over.
    if (execute) execute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

class AboutDialog {
public:
    explicit AboutDialog(std::string_view description) : description_(description), heading_(HeadingOf(description)) {}

    void Show(HMODULE resources, HWND owner) {
        // A satellite may translate the strings alone.
        const bool hasDialog = FindResourceA(resources, MAKEINTRESOURCEA(IDD_ABOUT), RT_DIALOG);
        // The call returns only when the dialog is closed, so the pointer to this object stays
        // valid for every message. Without a translated template the server's own is used.
        DialogBoxParamA(hasDialog ? resources : ServerModule(), MAKEINTRESOURCEA(IDD_ABOUT), owner, DialogProc,
                        reinterpret_cast<LPARAM>(this));
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* const self = reinterpret_cast<AboutDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        // Some messages, WM_SETFONT among them, arrive before WM_INITDIALOG has stored the
        // pointer; they get the default handling.
        if (!self) return FALSE;
        self->dialog_ = dialog;
        return GuardOr<INT_PTR>(FALSE, [&] { return self->Handle(message, wParam, lParam); });
    }

    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG: FillIn(); return TRUE;
            case WM_PAINT: Paint(); return TRUE;
            case WM_CTLCOLORSTATIC: return ColorLink(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
            case WM_SETCURSOR: return ShowHandOverLink();
            case WM_LBUTTONDOWN:
                if (!IsOnLink(PointFromLParam(lParam))) return FALSE;
                // EndDialog only marks the dialog for closing, and the window is destroyed after
                // the procedure has returned. The link's text can therefore still be read on the
                // next line.
                EndDialog(dialog_, IDOK);
                OpenWithShell(ItemText(IDC_ABOUT_LINK));
                return TRUE;
            case WM_COMMAND: return (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && EndDialog(dialog_, IDOK);
            default: return FALSE;
        }
    }

    std::string ItemText(int id) const {
        // GetDlgItemTextA also writes a terminating zero, hence the size plus one: it lands on the
        // string's own terminator. The string is then cut to the number of characters really
        // copied.
        std::string text(GetWindowTextLengthA(GetDlgItem(dialog_, id)), '\0');
        text.resize(GetDlgItemTextA(dialog_, id, text.data(), static_cast<int>(text.size()) + 1));
        return text;
    }

    RECT ItemRect(int id) const {
        RECT area{};
        GetWindowRect(GetDlgItem(dialog_, id), &area);
        return MapRect(area, nullptr, dialog_);
    }

    void FillIn() const {
        const std::string title = description_ + ' ';
        SetWindowTextA(dialog_, title.c_str());
        SetDlgItemTextA(dialog_, IDC_ABOUT_VERSION, title.c_str());
        SetDlgItemTextA(dialog_, IDC_ABOUT_BUILD, BuildLine);
        // The dialog template supplies the beginning of this sentence and the heading is appended
        // to it, so running this twice would append the heading twice.
        SetDlgItemTextA(dialog_, IDC_ABOUT_THANKS, (ItemText(IDC_ABOUT_THANKS) + heading_).c_str());
    }

    void Paint() const {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(dialog_, &paint);
        // A failure while the heading is drawn must not skip EndPaint, which has to follow each
        // BeginPaint.
        GuardVoid([&] { PaintHeading(dc); });
        const RECT line = ItemRect(IDC_ABOUT_LINE);
        FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(dialog_, &paint);
    }

    void PaintHeading(HDC dc) const {
        const RECT area = ItemRect(IDC_ABOUT_HEADING);
        // The text of the heading item is the name of the font face, not the words shown, so a
        // translated dialog can choose a face of its own.
        const std::string face = ItemText(IDC_ABOUT_HEADING);
        const auto font = LargestFontThatFits(dc, face.empty() ? DefaultHeadingFace : face, heading_, area);
        // Declared after the font and so destroyed before it: the old font is back in place when
        // this one is deleted.
        const SelectedObject selected(dc, font.Get());

        int x = area.left;
        const auto draw = [&](std::string_view text, COLORREF color, COLORREF background) {
            SetTextColor(dc, color);
            SetBkColor(dc, background);
            TextOutA(dc, x, area.top, text.data(), static_cast<int>(text.size()));
            x += TextWidth(dc, text);
        };
        const std::string_view heading = heading_;
        // Without the edition word, find gives npos, which is cut to the length, and the second
        // part is empty. For "Grid Pro " the split is at 5: "Grid " is drawn in black, "Pro " in
        // reverse.
        const size_t edition = std::min(heading.find(EditionWord), heading.size());
        draw(heading.substr(0, edition), Black, GetSysColor(COLOR_BTNFACE));
        draw(heading.substr(edition), GetSysColor(COLOR_BTNFACE), Black);
    }

    INT_PTR ColorLink(HDC dc, HWND label) const {
        if (GetDlgCtrlID(label) != IDC_ABOUT_LINK) return FALSE;
        SetTextColor(dc, LinkColor);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }

    /// A link line without a text is no link.
    bool IsOnLink(POINT point) const {
        return Contains(ItemRect(IDC_ABOUT_LINK), point) && !ItemText(IDC_ABOUT_LINK).empty();
    }

    INT_PTR ShowHandOverLink() const {
        POINT pointer{};
        if (!GetCursorPos(&pointer) || !ScreenToClient(dialog_, &pointer) || !IsOnLink(pointer)) return FALSE;
        SetCursor(LoadCursorA(ServerModule(), MAKEINTRESOURCEA(cursor_id::Hand)));
        // A dialog procedure gives its result for WM_SETCURSOR through DWLP_MSGRESULT. TRUE ends
        // the processing there, so the default cursor does not replace the hand.
        SetWindowLongPtrA(dialog_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }

    std::string description_;
    std::string heading_;
    HWND dialog_ = nullptr;
};

}  // namespace

void ShowAboutBox(ControlBase& control) {
    // The modal dialog runs a message loop, in which the container may release the control; this
    // keeps it alive until the dialog has closed.
    const auto alive = control.KeepAlive();
    AboutDialog dialog(control.GetClassInfo().GetName(NameKind::LibraryDescription));
    dialog.Show(LoadResourceModule(control.Site().Locale()), control.RealWindow());
}

}  // namespace vtl
