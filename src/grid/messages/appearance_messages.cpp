// The grid's own colours, fonts and pictures.

#include "grid/api/appearance_messages.h"

#include "grid/api/setting_messages.h"
#include "grid/api/style_messages.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_broadcast.h"
#include "grid/paint/grid_images.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/cells/cell_styler.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

using StylePart = GridStyle PartStyles::*;

constexpr GridMessage<HFONT(Unused, Unused)> GetFont{WM_GETFONT};
constexpr GridMessage<void(HFONT, Unused)> SetFont{WM_SETFONT};

template <class Getter, class Setter>
void AddStyleColor(GridRouter& router, Getter get, Setter set, StylePart part, std::uint32_t (GridStyle::*read)() const,
                   void (GridStyle::*write)(std::uint32_t)) {
    router.On(get, [=](Grid& grid) { return (grid.Styles().*part.*read)(); });
    router.On(set, [=](Grid& grid, OLE_COLOR color) {
        GridStyle& style = grid.Styles().*part;
        if (color == (style.*read)()) return;
        (style.*write)(color);
        grid.Layout().OnStyleChanged();
    });
}

void AddStyleColors(GridRouter& router) {
    const auto addFore = [&router](auto get, auto set, StylePart part) {
        AddStyleColor(router, get, set, part, &GridStyle::GetForeColor, &GridStyle::SetForeColor);
    };
    const auto addBack = [&router](auto get, auto set, StylePart part) {
        AddStyleColor(router, get, set, part, &GridStyle::GetBackColor, &GridStyle::SetBackColor);
    };
    addFore(msg::GetForeColor, msg::SetForeColor, &PartStyles::normal);
    addBack(msg::GetBackColor, msg::SetBackColor, &PartStyles::normal);
    addFore(msg::GetHeadingForeColor, msg::SetHeadingForeColor, &PartStyles::heading);
    addBack(msg::GetHeadingBackColor, msg::SetHeadingBackColor, &PartStyles::heading);
    addFore(msg::GetFooterForeColor, msg::SetFooterForeColor, &PartStyles::footer);
    addBack(msg::GetFooterBackColor, msg::SetFooterBackColor, &PartStyles::footer);
    addFore(msg::GetEditorForeColor, msg::SetEditorForeColor, &PartStyles::editor);
    addBack(msg::GetEditorBackColor, msg::SetEditorBackColor, &PartStyles::editor);
    addFore(msg::GetInactiveForeColor, msg::SetInactiveForeColor, &PartStyles::inactive);
    addBack(msg::GetInactiveBackColor, msg::SetInactiveBackColor, &PartStyles::inactive);
    addFore(msg::GetSelectedForeColor, msg::SetSelectedForeColor, &PartStyles::selected);
    addBack(msg::GetSelectedBackColor, msg::SetSelectedBackColor, &PartStyles::selected);
}

void AddGridColors(GridRouter& router) {
    const auto add = [&router](auto get, auto set, COLORREF GridColors::*field) {
        router.On(get, [field](Grid& grid) { return grid.colors.*field; });
        router.On(set, [field](Grid& grid, OLE_COLOR color) {
            if (std::exchange(grid.colors.*field, color) != color) grid.Invalidate();
        });
    };
    add(msg::GetDeadAreaColor, msg::SetDeadAreaColor, &GridColors::deadArea);
    add(msg::GetRowDividerColor, msg::SetRowDividerColor, &GridColors::rowDivider);
    add(msg::GetRowSubDividerColor, msg::SetRowSubDividerColor, &GridColors::rowSubDivider);
}

void SetStyleFont(Grid& grid, GridStyle& style, HFONT font) {
    style.SetFont(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    grid.Layout().OnStyleChanged();
}

// An editor keeps the font that it was made with, so a resting one is replaced.
void SetGridFont(Grid& grid, HFONT font) {
    if (!font) return;
    grid.font = font;
    EditSession& editing = grid.CurrentSplit().Editing();
    if (!editing.IsEditing()) editing.RemoveEditor(true);
    SetStyleFont(grid, grid.Styles().normal, font);
    if (grid.currentRow == 0 || editing.IsEditing()) return;
    grid.Layout().EnsureLayout();
    grid.CurrentSplit().Editing().PlaceEditor(grid.currentRow);
}

void AddFonts(GridRouter& router) {
    const auto add = [&router](auto get, auto set, StylePart part) {
        router.On(get, [part](Grid& grid) { return (grid.Styles().*part).GetFont(); });
        router.On(set, [part](Grid& grid, HFONT font) { SetStyleFont(grid, grid.Styles().*part, font); });
    };
    add(msg::GetHeadingFont, msg::SetHeadingFont, &PartStyles::heading);
    add(msg::GetFooterFont, msg::SetFooterFont, &PartStyles::footer);
    router.On(GetFont, [](Grid& grid) { return grid.Styles().normal.GetFont(); });
    router.On(SetFont, SetGridFont);
    router.On(msg::GetRootFont, [](Grid& grid) { return grid.Styles().root.GetFont(); });
    router.On(msg::SetRootFont, [](Grid& grid, HFONT font) {
        if (!font) return;
        grid.Styles().root.SetFont(font);
        grid.Layout().UpdateFontHeights(false);
    });
}

void AddPictures(GridRouter& router) {
    router.On(msg::GetSelectorPicture, [](Grid& grid, SelectorPicture which) {
        const BitmapSlot* const slot = grid.Images().FindSelectorSlot(which);
        return slot ? slot->Picture() : CellText{};
    });
    router.On(msg::SetSelectorPicture, [](Grid& grid, SelectorPicture which, const CellText& picture) {
        if (BitmapSlot* const slot = grid.Images().FindSelectorSlot(which)) slot->SetFromPacked(picture);
        grid.AllSplits().InvalidateRecordSelectors();
    });
    const auto addGlyph = [&router](auto get, auto set, TintedBitmap GridImages::*glyph) {
        router.On(get, [glyph](Grid& grid) { return (grid.Images().*glyph).Color(); });
        router.On(set, [glyph](Grid& grid, COLORREF color) {
            (grid.Images().*glyph).SetColor(color);
            grid.Invalidate();
            return color;
        });
    };
    addGlyph(msg::GetExpandGlyphColor, msg::SetExpandGlyphColor, &GridImages::expandGlyph);
    addGlyph(msg::GetCollapseGlyphColor, msg::SetCollapseGlyphColor, &GridImages::collapseGlyph);
    router.On(msg::GetMouseIcon, [](Grid& grid) { return grid.Images().mouseIcon.Get(); });
    router.On(msg::SetMouseIcon,
              [](Grid& grid, HICON icon) { grid.Images().mouseIcon = OwnedIcon{icon ? CopyIcon(icon) : nullptr}; });
}

}  // namespace

void AddAppearanceMessages(GridRouter& router) {
    AddStyleColors(router);
    AddGridColors(router);
    AddFonts(router);
    AddPictures(router);
    router.On(msg::QueryCellStyle, GetCellStyleForCaller);
}

}  // namespace vtl
