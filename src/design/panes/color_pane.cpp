/*
 * Edits a colour property through a combo box of two colour sets, an owner-drawn list of swatches
 * and a button that opens the system's colour dialog. Fill picks the set by the value's top bit,
 * loads the list and selects the matching entry. The value then lives in the item data of the
 * list's entries, where Read, DrawItem and OnCommand find it. Entry 0 is kept for a colour of the
 * user's own. The dialog's custom colours are one static array, which both NoteCustomColor and the
 * button's handler add to.
 */
#include "design/panes/color_pane.h"

#include <commdlg.h>
#include <olectl.h>

#include <algorithm>
#include <array>

#include "design/tree/tree_model.h"
#include "framework/automation/coercion.h"
#include "framework/automation/member_table.h"
#include "framework/server/resource_context.h"
#include "framework/win32/gdi.h"
#include "resources/string_ids.h"
#include "resources/tree_dialog.h"

namespace vtl {
namespace {

// An OLE_COLOR with this bit holds a GetSysColor index in its low bits instead of an RGB value. As
// a LONG such a value is negative.
constexpr LONG SystemColorBit = static_cast<LONG>(0x80000000);

// The string id of a colour's name, and the value as the property stores it: plain RGB or a system
// index with its bit.
struct NamedColor {
    UINT message;
    LONG value;
};

/// Black and white are the colours that the system frames windows and lights buttons with, read once: a property
/// that holds the scheme's frame colour shows as "Black".
const std::array<NamedColor, 16>& StandardColors() {
    // The values are COLORREFs, with red in the low byte: 0x0000FF is red and 0xFF0000 is blue.
    static const std::array<NamedColor, 16> colors{{
        {message_id::ColorBlack, static_cast<LONG>(GetSysColor(COLOR_WINDOWFRAME))},
        {message_id::ColorWhite, static_cast<LONG>(GetSysColor(COLOR_BTNHIGHLIGHT))},
        {message_id::ColorRed, 0x0000FF},
        {message_id::ColorGreen, 0x00FF00},
        {message_id::ColorBlue, 0xFF0000},
        {message_id::ColorYellow, 0x00FFFF},
        {message_id::ColorMagenta, 0xFF00FF},
        {message_id::ColorCyan, 0xFFFF00},
        {message_id::ColorGray, 0x808080},
        {message_id::ColorLightGray, 0xC0C0C0},
        {message_id::ColorDarkRed, 0x000080},
        {message_id::ColorDarkGreen, 0x008000},
        {message_id::ColorDarkBlue, 0x800000},
        {message_id::ColorLightBrown, 0x008080},
        {message_id::ColorDarkMagenta, 0x800080},
        {message_id::ColorDarkCyan, 0x808000},
    }};
    return colors;
}

// COLOR_WINDOW is 5, for example, so its entry holds 0x80000005.
constexpr NamedColor System(UINT message, int index) { return {message, SystemColorBit | index}; }

// These entries carry the index and not the colour behind it, so a property set from one of them
// follows the user's colour scheme.
constexpr NamedColor SystemColors[] = {
    System(message_id::ColorDesktop, COLOR_DESKTOP),
    System(message_id::ColorApplicationWorkspace, COLOR_APPWORKSPACE),
    System(message_id::ColorWindowBackground, COLOR_WINDOW),
    System(message_id::ColorWindowText, COLOR_WINDOWTEXT),
    System(message_id::ColorMenuBar, COLOR_MENU),
    System(message_id::ColorMenuText, COLOR_MENUTEXT),
    System(message_id::ColorActiveTitleBar, COLOR_ACTIVECAPTION),
    System(message_id::ColorInactiveTitleBar, COLOR_INACTIVECAPTION),
    System(message_id::ColorActiveTitleBarText, COLOR_CAPTIONTEXT),
    System(message_id::ColorInactiveTitleBarText, COLOR_INACTIVECAPTIONTEXT),
    System(message_id::ColorActiveBorder, COLOR_ACTIVEBORDER),
    System(message_id::ColorInactiveBorder, COLOR_INACTIVEBORDER),
    System(message_id::ColorWindowFrame, COLOR_WINDOWFRAME),
    System(message_id::ColorScrollBars, COLOR_SCROLLBAR),
    System(message_id::ColorButtonFace, COLOR_BTNFACE),
    System(message_id::ColorButtonShadow, COLOR_BTNSHADOW),
    System(message_id::ColorButtonText, COLOR_BTNTEXT),
    System(message_id::ColorButtonHighlight, COLOR_BTNHIGHLIGHT),
    System(message_id::ColorDisabledText, COLOR_GRAYTEXT),
    System(message_id::ColorHighlight, COLOR_HIGHLIGHT),
    System(message_id::ColorHighlightText, COLOR_HIGHLIGHTTEXT),
    System(message_id::ColorButtonDarkShadow, COLOR_3DDKSHADOW),
    System(message_id::ColorButtonLightShadow, COLOR_3DLIGHT),
    System(message_id::ColorToolTip, COLOR_INFOBK),
    System(message_id::ColorToolTipText, COLOR_INFOTEXT),
};

/// The custom colours of the colour dialog, shared by every page. A slot that holds the button highlight's colour is
/// free, as every slot is at first.
COLORREF FreeSlot() {
    // Read once, so that the mark still equals what the slots were filled with when the system's
    // colours change while the process runs.
    static const COLORREF free = GetSysColor(COLOR_BTNHIGHLIGHT);
    return free;
}

// ChooseColor reads and writes exactly 16 values through lpCustColors, so the length must stay 16.
std::array<COLORREF, 16>& CustomColors() {
    static std::array<COLORREF, 16> colors = [] {
        std::array<COLORREF, 16> all;
        all.fill(FreeSlot());
        return all;
    }();
    return colors;
}

// The mark of a free slot is found as well while a slot is free, so both callers leave that colour
// out.
bool IsCustomColor(COLORREF color) { return std::ranges::find(CustomColors(), color) != CustomColors().end(); }

/// Puts a colour into the first free slot; false when none is free.
bool PutIntoFreeSlot(COLORREF color) {
    auto& colors = CustomColors();
    const auto slot = std::ranges::find(colors, FreeSlot());
    if (slot == colors.end()) return false;
    *slot = color;
    return true;
}

// Gives the colour that a system index stands for at this moment; plain RGB comes back as it is,
// and a value that cannot be translated becomes black.
COLORREF Translated(LONG value) {
    COLORREF color = 0;
    return SUCCEEDED(OleTranslateColor(static_cast<OLE_COLOR>(value), nullptr, &color)) ? color : 0;
}

int AddEntry(HWND list, const RcString& text, LONG value) {
    const auto entry = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.Text()));
    SendMessageA(list, LB_SETITEMDATA, entry, value);
    return static_cast<int>(entry);
}

}  // namespace

// Adds the colour that a node's property holds to the custom colours, so that the colour dialog
// offers it. Members that are not colours, and values that cannot be read or are not 32-bit
// integers, are passed over.
void NoteCustomColor(const TreeNode& node) {
    if (!node.member || !node.member->helper || !node.member->helper->color) return;
    Variant value, number;
    if (FAILED(node.object->GetProperty(node.member->dispid, value)) || (value.vt != VT_I4 && value.vt != VT_UI4) ||
        FAILED(CoerceVariant(number, value, VT_I4))) {
        return;
    }
    const LONG color = number.lVal;
    const bool standard =
        std::ranges::any_of(StandardColors(), [&](const NamedColor& each) { return each.value == color; });
    // System colours are negative here (0x80000005 is -2147483643), and values above 0xFFFFFF have
    // something in the high byte; neither is a plain RGB colour that a slot could hold.
    if (color < 0 || color > 0xFFFFFF || standard || IsCustomColor(static_cast<COLORREF>(color))) return;
    if (PutIntoFreeSlot(static_cast<COLORREF>(color))) return;
    // With every slot taken, the oldest colour gives way.
    auto& colors = CustomColors();
    std::shift_right(colors.begin(), colors.end(), 1);
    colors.front() = static_cast<COLORREF>(color);
}

ColorPane::ColorPane()
    : Pane({IDC_PANE_COLOR_SET_LABEL, IDC_PANE_COLOR_SET, IDC_PANE_PALETTE_LABEL, IDC_PANE_PALETTE,
            IDC_PANE_CUSTOM_COLOR}) {}

// Until Fill has met a subject with a control, the strings come from a default ResourceContext.
RcString ColorPane::Text(UINT message) const { return (messages_ ? *messages_ : ResourceContext()).GetString(message); }

// Choosing another set is no change of the value: it only refills the palette and leaves it
// without a selection.
bool ColorPane::IsChange(int code, int controlId) { return controlId == IDC_PANE_PALETTE && code == LBN_SELCHANGE; }

void ColorPane::FillSets(HWND dialog) {
    const HWND sets = GetDlgItem(dialog, IDC_PANE_COLOR_SET);
    // The combo box keeps its two entries from one Fill to the next, so they are added and looked
    // up just once per dialog.
    if (SendMessageA(sets, CB_GETCOUNT, 0, 0) > 0) return;
    SendMessageA(sets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(message_id::SystemColors).Text()));
    SendMessageA(sets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(message_id::StandardColors).Text()));
    // The indices are looked up after both strings are in, since a combo box that sorts could move
    // the first when the second arrives.
    const auto find = [&](UINT message) {
        return static_cast<int>(SendMessageA(sets, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(Text(message).Text())));
    };
    systemEntry_ = find(message_id::SystemColors);
    standardEntry_ = find(message_id::StandardColors);
}

void ColorPane::FillPalette(HWND dialog, Set set) {
    shown_ = set;
    const HWND list = GetDlgItem(dialog, IDC_PANE_PALETTE);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // 16 by 16 dialog units become pixels that suit the dialog's font. The result is both the
    // height of the list's items and the swatch width that DrawItem uses.
    RECT swatch{0, 0, 16, 16};
    MapDialogRect(dialog, &swatch);
    swatch_ = {swatch.right, swatch.bottom};
    SendMessageA(list, LB_SETITEMHEIGHT, 0, swatch.bottom);
    // This comes before the named colours because SelectValue and OnCommand reach the user's own
    // colour as entry 0. It shows the button highlight until one of them stores another colour
    // there.
    AddEntry(list, Text(message_id::CustomColor), static_cast<LONG>(GetSysColor(COLOR_BTNHIGHLIGHT)));
    for (const NamedColor& color : set == Set::System ? std::span<const NamedColor>(SystemColors)
                                                      : std::span<const NamedColor>(StandardColors())) {
        AddEntry(list, Text(color.message), color.value);
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into OnCommand.
    SendDlgItemMessageA(dialog, IDC_PANE_COLOR_SET, CB_SETCURSEL, set == Set::System ? systemEntry_ : standardEntry_,
                        0);
}

void ColorPane::SelectValue(HWND dialog, LONG value) {
    const HWND list = GetDlgItem(dialog, IDC_PANE_PALETTE);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // Entry 0 is skipped, so a colour that has a name is selected by its name even when the user's
    // own slot holds the same value.
    for (int entry = 1; entry < count; ++entry) {
        if (static_cast<LONG>(SendMessageA(list, LB_GETITEMDATA, entry, 0)) == value) {
            SendMessageA(list, LB_SETCURSEL, entry, 0);
            return;
        }
    }
    // A plain colour without a name goes into entry 0: 0x0000FF selects red, while 0x123456
    // matches nothing and is stored there. A system value outside the table gets an extra entry
    // instead, which keeps the value itself, so that Read returns it unchanged.
    if (shown_ == Set::Standard) {
        SendMessageA(list, LB_SETITEMDATA, 0, static_cast<LPARAM>(Translated(value)));
        SendMessageA(list, LB_SETCURSEL, 0, 0);
    } else {
        SendMessageA(list, LB_SETCURSEL, AddEntry(list, Text(message_id::UnknownColor), value), 0);
    }
}

void ColorPane::Fill(HWND dialog, const PaneSubject& subject) {
    // This must precede the filling, as the names of the sets and colours are loaded through
    // messages_.
    if (subject.control) messages_ = subject.control->GetResourceContext();
    FillSets(dialog);
    // A colour may come as a signed or an unsigned number; anything else is no colour.
    Variant number;
    const bool isNumber = subject.value.vt == VT_I4 || subject.value.vt == VT_UI4;
    if (!isNumber || FAILED(CoerceVariant(number, subject.value, VT_I4))) {
        // The entries of an earlier fill stay in the list, but without a selection Read returns
        // nothing.
        SendDlgItemMessageA(dialog, IDC_PANE_PALETTE, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return;
    }
    const LONG value = number.lVal;
    // The palette is loaded first, because SelectValue searches its entries and goes by shown_.
    // 0x80000005 has the top bit and shows the system set; 0x0000FF shows the standard one.
    FillPalette(dialog, value & SystemColorBit ? Set::System : Set::Standard);
    SelectValue(dialog, value);
}

// Nothing is returned while no entry is selected, as after a switch of sets, when LB_GETCURSEL
// answers -1.
std::optional<Variant> ColorPane::Read(HWND dialog, const MemberEntry&) const {
    const auto entry = SendDlgItemMessageA(dialog, IDC_PANE_PALETTE, LB_GETCURSEL, 0, 0);
    if (entry < 0) return std::nullopt;
    return Variant(static_cast<LONG>(SendDlgItemMessageA(dialog, IDC_PANE_PALETTE, LB_GETITEMDATA, entry, 0)));
}

// Returns true only when the colour dialog has supplied a new colour. Setting the selection by
// message sends no LBN_SELCHANGE, so the result is what tells the caller of the change.
bool ColorPane::OnCommand(HWND dialog, int code, int controlId) {
    if (controlId == IDC_PANE_COLOR_SET && code == CBN_SELCHANGE) {
        const auto entry = SendDlgItemMessageA(dialog, IDC_PANE_COLOR_SET, CB_GETCURSEL, 0, 0);
        FillPalette(dialog, entry == systemEntry_ ? Set::System : Set::Standard);
        return false;
    }
    if (controlId != IDC_PANE_CUSTOM_COLOR || code != BN_CLICKED) return false;
    const HWND list = GetDlgItem(dialog, IDC_PANE_PALETTE);
    // A palette without entries, as for a property that holds no colour, has no colour of the user's own to edit.
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) <= 0) return false;
    // The colour that the dialog starts with is among its custom colours, to be chosen again.
    const auto first = static_cast<COLORREF>(SendMessageA(list, LB_GETITEMDATA, 0, 0));
    // With all slots taken the colour is just not added; CC_RGBINIT still makes the dialog start
    // with it.
    if (!IsCustomColor(first)) (void)PutIntoFreeSlot(first);
    CHOOSECOLORA request{.lStructSize = sizeof request,
                         .hwndOwner = dialog,
                         .rgbResult = first,
                         .lpCustColors = CustomColors().data(),
                         .Flags = CC_RGBINIT};
    if (!ChooseColorA(&request)) return false;
    SendMessageA(list, LB_SETITEMDATA, 0, static_cast<LPARAM>(request.rgbResult));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Storing item data does not redraw an item, so without this the swatch of entry 0 could keep
    // its former colour.
    InvalidateRect(list, nullptr, TRUE);
    return true;
}

bool ColorPane::DrawItem(const DRAWITEMSTRUCT& item) const {
    // An itemID of -1 comes from an empty list, which has no entry to draw.
    if (item.CtlID != IDC_PANE_PALETTE || item.itemID == static_cast<UINT>(-1)) return false;
    const HDC dc = item.hDC;
    RECT swatch = item.rcItem;
    swatch.right = swatch.left + swatch_.cx;
    // BF_ADJUST shrinks the rectangle by each edge drawn, so the brush below fills only what lies
    // inside both frames.
    DrawEdge(dc, &swatch, EDGE_RAISED, BF_RECT | BF_ADJUST);
    DrawEdge(dc, &swatch, EDGE_ETCHED, BF_RECT | BF_ADJUST);
    // Translating at each drawing lets a system entry show the scheme's present colour.
    const GdiObject<HBRUSH> fill(CreateSolidBrush(Translated(static_cast<LONG>(item.itemData))));
    FillRect(dc, &swatch, fill.Get());

    const bool selected = item.itemState & ODS_SELECTED;
    RECT text = item.rcItem;
    text.left = item.rcItem.left + swatch_.cx + 4;
    FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    // The length leaves out the terminator that LB_GETTEXT writes, hence the added 1. An error,
    // which is -1, counts as 0 and leaves a buffer of one character.
    std::string label(
        static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0))) + 1,
        '\0');
    SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(label.data()));
    DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&text, -2, -2);
        DrawFocusRect(dc, &text);
    }
    return true;
}

int ColorPane::FocusControl(HWND) const { return IDC_PANE_PALETTE; }

HBRUSH ColorPane::Background(HWND control) const {
    return GetDlgCtrlID(control) == IDC_PANE_PALETTE ? windowBrush_.Get() : nullptr;
}

}  // namespace vtl
