#include "design/panes/font_pane.h"

#include <olectl.h>

#include "framework/automation/coercion.h"
#include "framework/win32/bstr.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

constexpr int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
constexpr int EffectBoxes[] = {IDC_PANE_BOLD, IDC_PANE_ITALIC, IDC_PANE_UNDERLINE, IDC_PANE_STRIKEOUT};

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
    const auto window = reinterpret_cast<HWND>(combo);
    // A family is listed once, whatever its character sets.
    if (SendMessageA(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) ==
        CB_ERR) {
        SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    }
    return 1;
}

std::string TextOf(HWND control) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

/// Points as the pane shows them: whole numbers plainly, others with their decimals.
std::string SizeText(CY size) {
    Variant value;
    value.vt = VT_CY;
    value.cyVal = size;
    Variant text;
    return SUCCEEDED(CoerceVariant(text, value, VT_BSTR)) ? std::string(vtl::TextOf(text).View()) : std::string();
}

}  // namespace

FontPane::FontPane()
    : Pane({IDC_PANE_FACE_LABEL, IDC_PANE_FACE, IDC_PANE_SIZE_LABEL, IDC_PANE_SIZE, IDC_PANE_EFFECTS, IDC_PANE_BOLD,
            IDC_PANE_ITALIC, IDC_PANE_UNDERLINE, IDC_PANE_STRIKEOUT, IDC_PANE_SAMPLE_LABEL, IDC_PANE_SAMPLE}) {}

bool FontPane::IsChange(int code, int controlId) {
    const bool face = controlId == IDC_PANE_FACE && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE);
    const bool size = controlId == IDC_PANE_SIZE && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE);
    const bool effect = code == BN_CLICKED && std::ranges::find(EffectBoxes, controlId) != std::end(EffectBoxes);
    return face || size || effect;
}

void FontPane::FillFaces(HWND dialog) {
    const HWND faces = GetDlgItem(dialog, IDC_PANE_FACE);
    if (SendMessageA(faces, CB_GETCOUNT, 0, 0) > 0) return;
    const WindowDC screen(nullptr);
    EnumFontFamiliesA(screen.Get(), nullptr, AddFace, reinterpret_cast<LPARAM>(faces));
}

void FontPane::FillSizes(HWND dialog) {
    const HWND sizes = GetDlgItem(dialog, IDC_PANE_SIZE);
    const std::string kept = TextOf(sizes);
    SendMessageA(sizes, CB_RESETCONTENT, 0, 0);
    for (const int points : StandardSizes) {
        SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(points).c_str()));
    }
    const auto found =
        SendMessageA(sizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kept.c_str()));
    if (found >= 0) SendMessageA(sizes, CB_SETCURSEL, found, 0);
    SetWindowTextA(sizes, kept.c_str());
}

void FontPane::Fill(HWND dialog, const PaneSubject& subject) {
    FillFaces(dialog);
    font_ = Query<IFont>(ObjectOf(subject.value));
    if (!font_) return;
    BSTR name = nullptr;
    CY size{};
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strikeout = FALSE;
    font_->get_Name(&name);
    const Bstr face = Bstr::Adopt(name);
    font_->get_Size(&size);
    font_->get_Bold(&bold);
    font_->get_Italic(&italic);
    font_->get_Underline(&underline);
    font_->get_Strikethrough(&strikeout);
    const HWND faces = GetDlgItem(dialog, IDC_PANE_FACE);
    const std::string faceName = face.Ansi();
    const auto found =
        SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(faceName.c_str()));
    if (found >= 0) SendMessageA(faces, CB_SETCURSEL, found, 0);
    SetWindowTextA(faces, faceName.c_str());
    SetDlgItemTextA(dialog, IDC_PANE_SIZE, SizeText(size).c_str());
    FillSizes(dialog);
    const BOOL effects[] = {bold, italic, underline, strikeout};
    for (size_t index = 0; index < std::size(EffectBoxes); ++index) {
        CheckDlgButton(dialog, EffectBoxes[index], effects[index] ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowSample(dialog);
}

void FontPane::Update(HWND dialog, int controlId) {
    if (controlId == IDC_PANE_FACE) FillSizes(dialog);
    ShowSample(dialog);
}

void FontPane::ShowSample(HWND dialog) {
    Variant sizeText(TextOf(GetDlgItem(dialog, IDC_PANE_SIZE))), points;
    const double size = SUCCEEDED(CoerceVariant(points, sizeText, VT_R8)) ? points.dblVal : 8;
    const WindowDC screen(nullptr);
    LOGFONTA font{};
    font.lfHeight = -MulDiv(GetDeviceCaps(screen.Get(), LOGPIXELSY), static_cast<int>(size * 100), 7200);
    font.lfWeight = IsDlgButtonChecked(dialog, IDC_PANE_BOLD) == BST_CHECKED ? FW_BOLD : FW_NORMAL;
    font.lfItalic = IsDlgButtonChecked(dialog, IDC_PANE_ITALIC) == BST_CHECKED;
    font.lfUnderline = IsDlgButtonChecked(dialog, IDC_PANE_UNDERLINE) == BST_CHECKED;
    font.lfStrikeOut = IsDlgButtonChecked(dialog, IDC_PANE_STRIKEOUT) == BST_CHECKED;
    lstrcpynA(font.lfFaceName, TextOf(GetDlgItem(dialog, IDC_PANE_FACE)).c_str(), LF_FACESIZE);
    GdiObject<HFONT> made(CreateFontIndirectA(&font));
    SendDlgItemMessageA(dialog, IDC_PANE_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), TRUE);
    // The static keeps using the font it was given; the old one may go only now.
    sample_ = std::move(made);
}

std::optional<Variant> FontPane::Read(HWND dialog, const MemberEntry&) const {
    if (!font_) return std::nullopt;
    Variant sizeText(TextOf(GetDlgItem(dialog, IDC_PANE_SIZE))), size;
    if (FAILED(CoerceVariant(size, sizeText, VT_CY))) return Variant(sizeText);
    const Bstr face(TextOf(GetDlgItem(dialog, IDC_PANE_FACE)));
    font_->put_Name(const_cast<BSTR>(face.Get()));
    font_->put_Size(size.cyVal);
    font_->put_Bold(IsDlgButtonChecked(dialog, IDC_PANE_BOLD) == BST_CHECKED);
    font_->put_Italic(IsDlgButtonChecked(dialog, IDC_PANE_ITALIC) == BST_CHECKED);
    font_->put_Underline(IsDlgButtonChecked(dialog, IDC_PANE_UNDERLINE) == BST_CHECKED);
    font_->put_Strikethrough(IsDlgButtonChecked(dialog, IDC_PANE_STRIKEOUT) == BST_CHECKED);
    return Variant(static_cast<IUnknown*>(font_.Get()));
}

}  // namespace vtl
