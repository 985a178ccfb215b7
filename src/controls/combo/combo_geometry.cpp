#include "controls/combo/combo_geometry.h"

#include "controls/combo/vtl_combo.h"
#include "controls/list/list_metrics.h"
#include "controls/window/grid_port.h"
#include "framework/win32/gdi.h"
#include "framework/win32/rect.h"

namespace vtl {
namespace {

constexpr int EditInset = 3;
constexpr int LeastGap = 2;

int TextHeight(HDC dc, HFONT font) {
    const SelectedObject selected(dc, font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

}  // namespace

int ComboGeometry::FontEditHeight() {
    if (fontHeight_ > 0) return fontHeight_;
    const HWND edit = combo_.EditWindow();
    const HDC dc = GetDC(edit);
    HFONT font = combo_.EditFont();
    if (!font && edit) font = reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0));
    const int fontHeight = TextHeight(dc, font);
    const int systemHeight = TextHeight(dc, nullptr);
    ReleaseDC(edit, dc);
    fontHeight_ = fontHeight + std::min(fontHeight, systemHeight) / 2 + 2 * GetSystemMetrics(SM_CYEDGE) - 2;
    return fontHeight_;
}

int ComboGeometry::EditPortionHeight() {
    if (combo_.hostingGrid.window) return std::max(combo_.hostingGrid.height, 1);
    return combo_.settings.autoSize ? FontEditHeight() : std::max(combo_.settings.editHeight, 1);
}

int ComboGeometry::GapHeight() const { return std::max(combo_.settings.gapHeight, LeastGap); }

void ComboGeometry::Layout() { Layout(combo_.PlaceSize()); }

void ComboGeometry::Layout(SIZE size) {
    control = {0, 0, size.cx, size.cy};
    // A cell's editor fills the cell, and reaches past it over the dividers, as the grid places it.
    const bool inCell = combo_.hostingGrid.window != nullptr;
    // A place lower than the font asks for, which the site would not make higher, cuts the edit portion.
    const int height = EditPortionHeight();
    editPortion = {0, 0, size.cx, size.cy > 0 && !inCell ? std::min(height, int{size.cy}) : height};
    edit = editPortion;
    if (!inCell) InflateRect(&edit, -EditInset, -EditInset);
    if (combo_.settings.IsSimple()) {
        button = {};
        return;
    }
    button = edit;
    if (inCell) {
        button.bottom += 1;
    } else {
        InflateRect(&button, 1, 1);
    }
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    if (combo_.settings.rightToLeft) {
        button.right = button.left + width;
        edit.left = button.right + 1;
    } else {
        button.left = button.right - width;
        edit.right = button.left - 1;
    }
}

int ComboGeometry::ListHeight(int rows) const {
    if (!combo_.Port().HasGrid()) return 0;
    const ListMetrics metrics(combo_);
    return metrics.HeightOf(rows > 0 ? rows : combo_.settings.maxItems);
}

int ComboGeometry::RowsFitting(int height) const {
    if (!combo_.Port().HasGrid()) return 0;
    return ListMetrics(combo_).RowsFitting(height);
}

int ComboGeometry::HorizontalBarHeight() const {
    if (!combo_.Port().HasGrid()) return 0;
    return ListMetrics(combo_).scrollBar;
}

RECT ComboGeometry::FormattingRect() {
    const bool rightToLeft = combo_.settings.rightToLeft;
    RECT format = rightToLeft ? RECT{1, edit.top - 3, Width(edit) - 2, edit.bottom}
                              : RECT{edit.left - 1, edit.top - 3, edit.right, edit.bottom};
    // A cell's editor has no frame to make up for: its text starts just inside the cell.
    if (combo_.hostingGrid.window) {
        format = rightToLeft ? RECT{1, edit.top, Width(edit), edit.bottom}
                             : RECT{edit.left + 1, edit.top, edit.right, edit.bottom};
    }
    // A taller edit than its font needs keeps the text in the middle.
    const int fitting = FontEditHeight() - 3;
    if (Height(format) + 1 > fitting) {
        const int half = (Height(format) + 1 - fitting) / 2;
        if (half > 0) format.top += half;
        format.bottom = format.top + fitting - 1;
    }
    return format;
}

void ComboGeometry::MoveEdit() {
    const HWND window = combo_.EditWindow();
    if (!window) return;
    // In a cell the edit reaches one pixel further, over the cell's dividers.
    const int reach = combo_.hostingGrid.window ? 1 : 0;
    MoveWindow(window, edit.left, edit.top, Width(edit) + reach, Height(edit) + reach, TRUE);
    RECT format = FormattingRect();
    SendMessageA(window, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
}

}  // namespace vtl
