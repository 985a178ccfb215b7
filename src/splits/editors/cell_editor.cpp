#include "splits/editors/cell_editor.h"

#include "framework/win32/rect.h"
#include "grid/api/control_ids.h"
#include "grid/style/grid_style.h"
#include "grid/window/grid_resources.h"

namespace vtl {
namespace {

constexpr char EditorProperty[] = "VL70.CellEditor";
constexpr RECT InitialPlace{2, 0, 12, 10};
constexpr std::size_t EndOfText = 0x7FFFFFFF;

DWORD EditWindowStyle(const EditorSetup& setup) {
    const unsigned bits = setup.StyleBits();
    DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL;
    if (bits & editor_style::Right) {
        style |= ES_RIGHT;
    } else if (bits & editor_style::Center) {
        style |= ES_CENTER;
    }
    if (bits & editor_style::Locked) style |= ES_READONLY;
    if (!setup.resident && setup.mayScroll) style |= WS_VSCROLL;
    if (bits & editor_style::SingleLine) {
        style |= ES_AUTOHSCROLL;
        // An edit window of several lines does not scroll sideways unless its text starts at the left.
        if (style & (ES_RIGHT | ES_CENTER)) style &= ~ES_MULTILINE;
    }
    return style;
}

HMENU ChildId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

/// An invisible child that leads from a foreign window to the grid. Its class keeps the window memory for tips.
OwnedWindow CreateHostWindow(HWND editorWindow, HWND gridWindow) {
    OwnedWindow host{CreateWindowExA(0, Resources().cellTipClass.c_str(), nullptr, WS_CHILD, 0, 0, 0, 0, editorWindow,
                                     ChildId(control_id::EditorHostWindow), Resources().module, nullptr)};
    SetWindowLongPtrA(host.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(gridWindow));
    return host;
}

}  // namespace

unsigned EditorSetup::StyleBits() const {
    unsigned bits = 0;
    if (style.GetAlignment() == CellAlignment::Center) bits |= editor_style::Center;
    if (style.GetAlignment() == CellAlignment::Right) bits |= editor_style::Right;
    if (resident && !style.GetFlag(style_mask::WrapText)) bits |= editor_style::SingleLine;
    if (style.GetFlag(style_mask::Locked)) bits |= editor_style::Locked;
    return bits;
}

HWND FindEditorHost(HWND editorWindow) {
    const HWND host = FindWindowExA(editorWindow, nullptr, Resources().cellTipClass.c_str(), nullptr);
    return host ? reinterpret_cast<HWND>(GetWindowLongPtrA(host, GWLP_USERDATA)) : GetParent(editorWindow);
}

CellEditor* CellEditor::FromWindow(HWND window) { return static_cast<CellEditor*>(GetPropA(window, EditorProperty)); }

HWND CellEditor::CreateEditWindow(const EditorSetup& setup) {
    const DWORD extendedStyle = (setup.resident ? WS_EX_TRANSPARENT : 0) | (setup.rightToLeft ? WS_EX_RTLREADING : 0);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(setup.gridWindow, GWLP_HINSTANCE));
    ownWindow_ = OwnedWindow{CreateWindowExA(extendedStyle, "edit", nullptr, EditWindowStyle(setup), InitialPlace.left,
                                             InitialPlace.top, Width(InitialPlace), Height(InitialPlace),
                                             setup.gridWindow, ChildId(control_id::EditEditor), instance, nullptr)};
    ShowScrollBar(ownWindow_.Get(), SB_VERT, FALSE);
    return ownWindow_.Get();
}

void CellEditor::Attach(HWND window, HWND gridWindow) {
    if (FromWindow(window) || !SetPropA(window, EditorProperty, this)) return;
    window_ = window;
    if (!ownWindow_) hostWindow_ = CreateHostWindow(window, gridWindow);
    const auto procedure = reinterpret_cast<LONG_PTR>(EditorWindowProc);
    savedProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, procedure));
    if (!savedProcedure_ || !(ownWindow_ || hostWindow_)) Detach();
}

void CellEditor::Detach() {
    const HWND window = std::exchange(window_, nullptr);
    if (!window) return;
    if (savedProcedure_) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(savedProcedure_));
    RemovePropA(window, EditorProperty);
    hostWindow_.Clear();
    if (ownWindow_) ShowWindow(window, SW_HIDE);
}

LRESULT CellEditor::CallSavedProc(UINT message, WPARAM wParam, LPARAM lParam) const {
    return window_ ? CallWindowProcA(savedProcedure_, window_, message, wParam, lParam) : 0;
}

void CellEditor::Move(const RECT& rect, bool repaint) {
    MoveWindow(window_, rect.left, rect.top, Width(rect), Height(rect), repaint);
}

// Some windows answer only through the pointers and others only in the result, which has 16 bits for each end.
TextRange CellEditor::SelectedRange() const {
    DWORD start = 0;
    DWORD end = 0;
    const LRESULT packed = Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end != 0 ? TextRange{start, end} : TextRange{LOWORD(packed), HIWORD(packed)};
}

void CellEditor::SelectRange(TextRange range) const { Send(EM_SETSEL, range.start, static_cast<LPARAM>(range.end)); }

void CellEditor::PlaceCaret(std::size_t offset) const {
    SelectRange({offset, offset});
    Send(EM_SCROLLCARET, 0, 0);
}

void CellEditor::SetFont(SharedFont font, bool redraw) {
    const SharedFont former = std::exchange(font_, std::move(font));
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_ ? font_->Handle() : nullptr), redraw);
}

std::string EditCellEditor::GetText() {
    std::string text(GetTextLength(), '\0');
    Send(WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

void EditCellEditor::SetSelection(SelectionMode selection) {
    switch (selection) {
        case SelectionMode::All:
            // Selecting backwards leaves the caret, and so the view, at the start.
            SelectRange({EndOfText, 0});
            Send(EM_SCROLLCARET, 0, 0);
            break;
        case SelectionMode::CaretAtEnd: PlaceCaret(EndOfText); break;
        case SelectionMode::CaretAtStart: PlaceCaret(0); break;
    }
}

}  // namespace vtl
