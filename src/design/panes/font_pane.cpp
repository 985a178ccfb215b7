#include "design/panes/font_pane.h"

#include <olectl.h>

#include <optional>
#include <set>

#include "framework/automation/coercion.h"
#include "framework/automation/font_holder.h"
#include "framework/win32/bstr.h"
#include "framework/win32/guard.h"
#include "framework/win32/screen_dc.h"
#include "resources/errors.h"
#include "resources/resource_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

constexpr int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
constexpr int EffectBoxes[] = {IDC_PANE_BOLD, IDC_PANE_ITALIC, IDC_PANE_UNDERLINE, IDC_PANE_STRIKEOUT};
constexpr int FaceControls[] = {IDC_PANE_FACE,   IDC_PANE_SIZE,      IDC_PANE_BOLD,
                                IDC_PANE_ITALIC, IDC_PANE_UNDERLINE, IDC_PANE_STRIKEOUT};
constexpr int MaxSizeText = 20;
/// The marks of bitmap 1050, each this wide.
constexpr int MarkWidth = 16;
enum Mark { TrueTypeMark, PrinterMark };

// The enumeration calls back from inside the system, which nothing may unwind through: a failure ends it.
int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM faces) {
    return GuardOr(0, [&] {
        auto& list = *reinterpret_cast<std::vector<FontPane::Face>*>(faces);
        // A family is listed once, whatever its character sets.
        const auto same = [&](const FontPane::Face& face) {
            return lstrcmpA(face.font.lfFaceName, font->lfFaceName) == 0;
        };
        if (std::ranges::none_of(list, same)) list.push_back({*font, type});
        return 1;
    });
}

int CALLBACK AddRasterSize(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD type, LPARAM sizes) {
    return GuardOr(0, [&] {
        if (type & RASTER_FONTTYPE) {
            const WindowDC screen(nullptr);
            reinterpret_cast<std::set<int>*>(sizes)->insert(MulDiv(metrics->tmHeight - metrics->tmInternalLeading,
                                                                   PointsPerInch,
                                                                   GetDeviceCaps(screen.Get(), LOGPIXELSY)));
        }
        return 1;
    });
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

/// The most points that a font is given: 1638 points are the most twips that a 16-bit number holds, and larger sizes
/// would fill a cell with a part of one letter anyway.
constexpr LONGLONG LargestSize = 1638 * 10000LL;

/// The size that the size box gives, as the font keeps it, when it is one that a font can have: a positive amount of
/// at most 1638 points.
std::optional<CY> SizeOf(HWND dialog) {
    Variant text(TextOf(GetDlgItem(dialog, IDC_PANE_SIZE))), size;
    if (FAILED(CoerceVariant(size, text, VT_CY)) || size.cyVal.int64 <= 0 || size.cyVal.int64 > LargestSize) {
        return std::nullopt;
    }
    return size.cyVal;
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
    // Each time the page is shown its dialog is new, and with it the list.
    const HWND faces = GetDlgItem(dialog, IDC_PANE_FACE);
    if (SendMessageA(faces, CB_GETCOUNT, 0, 0) > 0) return;
    if (faces_.empty()) {
        const WindowDC screen(nullptr);
        EnumFontFamiliesA(screen.Get(), nullptr, AddFace, reinterpret_cast<LPARAM>(&faces_));
    }
    for (size_t index = 0; index < faces_.size(); ++index) {
        const auto entry =
            SendMessageA(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(faces_[index].font.lfFaceName));
        SendMessageA(faces, CB_SETITEMDATA, entry, static_cast<LPARAM>(index));
    }
    if (faces_.empty()) return;
    SendMessageA(faces, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(dialog, IDC_PANE_SIZE, CB_LIMITTEXT, MaxSizeText, 0);
    if (!marks_) marks_ = LoadMaskedImages({bitmap_id::FontMarks}, MarkWidth);
}

const FontPane::Face* FontPane::ChosenFace(HWND dialog) const {
    const HWND faces = GetDlgItem(dialog, IDC_PANE_FACE);
    const std::string typed = TextOf(faces);
    const auto entry =
        SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str()));
    const auto index = entry >= 0 ? SendMessageA(faces, CB_GETITEMDATA, entry, 0) : CB_ERR;
    return index >= 0 && index < std::ssize(faces_) ? &faces_[static_cast<size_t>(index)] : nullptr;
}

void FontPane::FillSizes(HWND dialog) {
    const HWND sizes = GetDlgItem(dialog, IDC_PANE_SIZE);
    const std::string kept = TextOf(sizes);
    SendMessageA(sizes, CB_RESETCONTENT, 0, 0);
    std::set<int> points(std::begin(StandardSizes), std::end(StandardSizes));
    // A raster face comes in the sizes that it was drawn in, and only those.
    if (const Face* face = ChosenFace(dialog); face && face->type & RASTER_FONTTYPE) {
        std::set<int> own;
        const WindowDC screen(nullptr);
        EnumFontFamiliesA(screen.Get(), face->font.lfFaceName, AddRasterSize, reinterpret_cast<LPARAM>(&own));
        if (!own.empty()) points = std::move(own);
    }
    for (const int size : points) {
        SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
    }
    const auto found =
        SendMessageA(sizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kept.c_str()));
    if (found >= 0) SendMessageA(sizes, CB_SETCURSEL, found, 0);
    SetWindowTextA(sizes, kept.c_str());
}

void FontPane::Fill(HWND dialog, const PaneSubject& subject) {
    FillFaces(dialog);
    // Without a face to choose there is nothing to edit.
    for (const int id : FaceControls) EnableWindow(GetDlgItem(dialog, id), !faces_.empty());
    // A value that is no font leaves the pane as it was, with the font that it edits.
    auto font = Query<IFont>(ObjectOf(subject.value));
    if (!font) return;
    font_ = std::move(font);
    const FontFields fields = ReadFontFields(*font_);
    const HWND faces = GetDlgItem(dialog, IDC_PANE_FACE);
    const std::string faceName = fields.name.Ansi();
    const auto found =
        SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(faceName.c_str()));
    SendMessageA(faces, CB_SETCURSEL, found, 0);
    SetWindowTextA(faces, faceName.c_str());
    SetDlgItemTextA(dialog, IDC_PANE_SIZE, SizeText(fields.size).c_str());
    FillSizes(dialog);
    const bool effects[] = {fields.bold, fields.italic, fields.underline, fields.strikethrough};
    for (size_t index = 0; index < std::size(EffectBoxes); ++index) {
        CheckDlgButton(dialog, EffectBoxes[index], effects[index] ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowSample(dialog);
}

void FontPane::Update(HWND dialog, int code, int controlId) {
    // A combo box shows the entry chosen from its list only after telling of it; the pane reads the text at once.
    if (code == CBN_SELCHANGE && (controlId == IDC_PANE_FACE || controlId == IDC_PANE_SIZE)) {
        const HWND combo = GetDlgItem(dialog, controlId);
        const auto entry = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        std::string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(combo, CB_GETLBTEXTLEN, entry, 0))) + 1,
                         '\0');
        text.resize(static_cast<size_t>(
            std::max<LRESULT>(0, SendMessageA(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data())))));
        if (entry >= 0) SetWindowTextA(combo, text.c_str());
    }
    if (controlId == IDC_PANE_FACE) FillSizes(dialog);
    ShowSample(dialog);
}

int FontPane::FocusControl(HWND dialog) const { return SizeOf(dialog) ? IDC_PANE_FACE : IDC_PANE_SIZE; }

void FontPane::ShowSample(HWND dialog) {
    // A size that a font cannot have is shown at the smallest standard size until it is typed again.
    const auto typed = SizeOf(dialog);
    const double size = typed ? static_cast<double>(typed->int64) / 10000 : StandardSizes[0];
    const WindowDC screen(nullptr);
    // The face as it was enumerated keeps its character set and family.
    const Face* face = ChosenFace(dialog);
    LOGFONTA font = face ? face->font : LOGFONTA{};
    font.lfWidth = 0;
    font.lfHeight = -MulDiv(GetDeviceCaps(screen.Get(), LOGPIXELSY), static_cast<int>(size * 100), PointsPerInch * 100);
    font.lfWeight = IsDlgButtonChecked(dialog, IDC_PANE_BOLD) == BST_CHECKED ? FW_BOLD : FW_NORMAL;
    font.lfItalic = IsDlgButtonChecked(dialog, IDC_PANE_ITALIC) == BST_CHECKED;
    font.lfUnderline = IsDlgButtonChecked(dialog, IDC_PANE_UNDERLINE) == BST_CHECKED;
    font.lfStrikeOut = IsDlgButtonChecked(dialog, IDC_PANE_STRIKEOUT) == BST_CHECKED;
    if (!face) lstrcpynA(font.lfFaceName, TextOf(GetDlgItem(dialog, IDC_PANE_FACE)).c_str(), LF_FACESIZE);
    sample_ = GdiObject<HFONT>(CreateFontIndirectA(&font));
    InvalidateRect(GetDlgItem(dialog, IDC_PANE_SAMPLE), nullptr, TRUE);
}

bool FontPane::DrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlID == IDC_PANE_SAMPLE) {
        RECT area = item.rcItem;
        FillRect(item.hDC, &area, GetSysColorBrush(COLOR_WINDOW));
        DrawEdge(item.hDC, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        std::string text(static_cast<size_t>(GetWindowTextLengthA(item.hwndItem)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(item.hwndItem, text.data(), static_cast<int>(text.size()))));
        const SelectedObject font(item.hDC, sample_.Get());
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextA(item.hDC, text.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return true;
    }
    if (item.CtlID != IDC_PANE_FACE) return false;
    const HDC dc = item.hDC;
    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1)) return true;
    const auto index = static_cast<size_t>(item.itemData);
    const int height = item.rcItem.bottom - item.rcItem.top;
    if (index < faces_.size() && marks_) {
        const DWORD type = faces_[index].type;
        const int mark = type & TRUETYPE_FONTTYPE ? TrueTypeMark : type & DEVICE_FONTTYPE ? PrinterMark : -1;
        int markHeight = 0, markWidth = 0;
        ImageList_GetIconSize(marks_.Get(), &markWidth, &markHeight);
        if (mark >= 0) {
            ImageList_Draw(marks_.Get(), mark, dc, item.rcItem.left + 2, item.rcItem.top + (height - markHeight) / 2,
                           ILD_TRANSPARENT);
        }
    }
    RECT text = item.rcItem;
    text.left += 2 + MarkWidth + 2;
    std::string name(
        static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0))) + 1,
        '\0');
    SendMessageA(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
    return true;
}

HRESULT FontPane::MakeFont(HWND dialog, InterfacePtr<IFont>& made) const {
    const auto size = SizeOf(dialog);
    if (!size) return error::InvalidSetting;
    // A copy takes the changes, so that the property's own font stays as it is until the put, and after a refused one.
    VTL_RETURN_IF_FAILED(font_->Clone(made.Put()));
    const Bstr face(TextOf(GetDlgItem(dialog, IDC_PANE_FACE)));
    const auto checked = [&](int box) { return IsDlgButtonChecked(dialog, box) == BST_CHECKED; };
    VTL_RETURN_IF_FAILED(made->put_Name(const_cast<BSTR>(face.Get())));
    VTL_RETURN_IF_FAILED(made->put_Size(*size));
    VTL_RETURN_IF_FAILED(made->put_Bold(checked(IDC_PANE_BOLD)));
    VTL_RETURN_IF_FAILED(made->put_Italic(checked(IDC_PANE_ITALIC)));
    VTL_RETURN_IF_FAILED(made->put_Underline(checked(IDC_PANE_UNDERLINE)));
    VTL_RETURN_IF_FAILED(made->put_Strikethrough(checked(IDC_PANE_STRIKEOUT)));
    // The face as it was enumerated brings its character set; a face typed in keeps the font's.
    if (const Face* chosen = ChosenFace(dialog)) {
        VTL_RETURN_IF_FAILED(made->put_Charset(static_cast<SHORT>(chosen->font.lfCharSet)));
    }
    return S_OK;
}

HRESULT FontPane::Refusal(HWND dialog) const {
    InterfacePtr<IFont> made;
    return font_ ? MakeFont(dialog, made) : S_OK;
}

std::optional<Variant> FontPane::Read(HWND dialog, const MemberEntry&) const {
    if (!font_) return std::nullopt;
    // A size that cannot be put stays the text that the user typed, to be shown again and refused.
    if (InterfacePtr<IFont> made; SUCCEEDED(MakeFont(dialog, made))) return Variant(static_cast<IUnknown*>(made.Get()));
    return Variant(TextOf(GetDlgItem(dialog, IDC_PANE_SIZE)));
}

}  // namespace vtl
