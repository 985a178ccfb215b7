/*
 * Answers a grid's calls to its cell editor by handing them to the combo: text and value go
 * through the combo's properties, selection and text length straight to its edit window. Create
 * has to come before Move, since it records the hosting grid, and a recorded grid window is what
 * makes the geometry lay the combo out as a cell's editor. Leaving the cell or hiding the editor
 * closes the list.
 */
#include "controls/combo/combo_edit_link.h"

#include "controls/combo/combo_drop_down.h"
#include "controls/combo/combo_geometry.h"
#include "controls/combo/text_matching.h"
#include "controls/combo/vtl_combo.h"
#include "controls/list/row_search.h"
#include "controls/list/selected_item.h"
#include "framework/win32/edit_box.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

/// The grid's codes for leaving the cell, on which the list closes.
constexpr short LeaveCellCodes[] = {18, 19};
constexpr WPARAM SelectAll = 0;

}  // namespace

// The link has no reference count of its own, so a reference to it keeps the whole combo alive.
STDMETHODIMP ComboEditLink::QueryInterface(REFIID iid, void** out) { return combo_.QueryInterface(iid, out); }
STDMETHODIMP_(ULONG) ComboEditLink::AddRef() { return combo_.AddRef(); }
STDMETHODIMP_(ULONG) ComboEditLink::Release() { return combo_.Release(); }

STDMETHODIMP ComboEditLink::Create(short code, HWND* window) {
    if (!window) return E_POINTER;
    combo_.hostingGrid.code = code;
    // `window` works both ways: the grid's window is read here before the edit's replaces it.
    combo_.hostingGrid.window = *window;
    *window = combo_.EditWindow();
    return S_OK;
}

STDMETHODIMP ComboEditLink::GetTextLength(short* length) {
    if (!length) return E_POINTER;
    *length = static_cast<short>(SendMessageA(combo_.EditWindow(), WM_GETTEXTLENGTH, 0, 0));
    return S_OK;
}

STDMETHODIMP ComboEditLink::GetText(short, BSTR* text) {
    if (!text) return E_POINTER;
    return Guard([&] {
        Variant value;
        // A failed read returns here and leaves `*text` unwritten; on success the caller owns the
        // string.
        VTL_RETURN_IF_FAILED(combo_.GetProperty(dispid::control::Text, value));
        *text = Bstr(TextOf(value).View()).Detach();
        return S_OK;
    });
}

STDMETHODIMP ComboEditLink::SetText(BSTR text) {
    return Guard([&] { return combo_.StoreProperty(dispid::control::Text, Variant(Bstr(BstrView(text)))); });
}

STDMETHODIMP ComboEditLink::SetModified(short modified) {
    combo_.activity.modified = modified != 0;
    return S_OK;
}

STDMETHODIMP ComboEditLink::Select(short mode) {
    const HWND edit = combo_.EditWindow();
    switch (mode) {
        case 0: SendMessageA(edit, EM_SETSEL, SelectAll, EndOfText); break;
        case 1: SendMessageA(edit, EM_SETSEL, EndOfText, EndOfText); break;
        case 2: SendMessageA(edit, EM_SETSEL, 0, 0); break;
        // An unknown mode leaves the selection alone and still succeeds.
        default: break;
    }
    return S_OK;
}

STDMETHODIMP ComboEditLink::Show() {
    const HWND window = combo_.HostWindow();
    if (!window) return E_FAIL;
    if (combo_.hostingGrid.window) {
        // Puts the grid's window just below the combo's in the stacking order, without moving,
        // sizing or activating it.
        SetWindowPos(combo_.hostingGrid.window, window, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOW);
    return S_OK;
}

STDMETHODIMP ComboEditLink::Hide() {
    // Closed first, because a popup list belongs to the top-level window and would not vanish with
    // the combo's own.
    combo_.DropDown().Close(true);
    if (const HWND window = combo_.HostWindow()) ShowWindow(window, SW_HIDE);
    return S_OK;
}

STDMETHODIMP ComboEditLink::Move(LONG left, LONG top, LONG right, LONG bottom) {
    const HWND window = combo_.HostWindow();
    if (!window) return E_FAIL;
    const RECT place = MapRect({left, top, right, bottom}, nullptr, GetParent(window));
    // Both edges count, so top 10 and bottom 30 give 21. Layout reads this height through
    // EditPortionHeight, so it must be stored first.
    combo_.hostingGrid.height = static_cast<int>(bottom - top + 1);
    combo_.Geometry().ForgetFontHeight();
    combo_.Geometry().Layout({Width(place), combo_.hostingGrid.height});
    // With an in-place site the move is only requested, and the site's answer is returned; without
    // one the window is moved here.
    if (const auto site = combo_.InPlaceSite()) return site->OnPosRectChange(&place);
    MoveWindow(window, place.left, place.top, Width(place), Height(place), TRUE);
    return S_OK;
}

STDMETHODIMP ComboEditLink::Command(short code) {
    if (std::ranges::find(LeaveCellCodes, code) != std::end(LeaveCellCodes)) combo_.DropDown().Close(true);
    return S_OK;
}

STDMETHODIMP ComboEditLink::GetModified(short* modified) {
    if (!modified) return E_POINTER;
    *modified = combo_.activity.modified ? 1 : 0;
    return S_OK;
}

STDMETHODIMP ComboEditLink::GetValue(VARIANT* value) {
    if (!value) return E_POINTER;
    return Guard([&] {
        Variant result;
        // Without a bound column the cell's value is the text itself.
        const DISPID member = combo_.Item().boundColumn.IsEmpty() ? dispid::control::Text : dispid::control::BoundText;
        VTL_RETURN_IF_FAILED(combo_.GetProperty(member, result));
        *value = result.Detach();
        return S_OK;
    });
}

STDMETHODIMP ComboEditLink::SetValue(VARIANT value) {
    return Guard([&] {
        Variant text(value);
        VTL_RETURN_IF_FAILED(text.ChangeType(VT_BSTR));
        const RcString wanted = TextOf(text);
        if (auto row = combo_.Search().FindText(wanted, TextMatch::Prefix)) {
            combo_.Item().Select(std::move(*row));
            combo_.committed = combo_.Item().Bookmark();
        } else {
            // No row starts with the text, so the bookmark of an earlier cell's row must not stay
            // behind.
            combo_.committed.Clear();
        }
        // The cell's own text is stored last, found or not, so a value missing from the list still
        // shows.
        return combo_.StoreProperty(dispid::control::Text, text);
    });
}

}  // namespace vtl
