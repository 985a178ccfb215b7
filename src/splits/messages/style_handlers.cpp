// The shortcuts to the colours, fonts and alignments of a split's styles and of its columns' styles.

#include "grid/api/messages.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/messages/split_routers.h"
#include "splits/paint/split_invalidator.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// The fore or the back colour of a style.
struct ColorAttribute {
    // Pointers to member functions let one table row serve either colour, with Fore and Back as
    // the two choices.
    std::uint32_t (GridStyle::*get)() const;
    void (GridStyle::*set)(std::uint32_t);

    OLE_COLOR Get(const GridStyle& style) const { return (style.*get)(); }

    /// False when the style shows that colour already.
    bool Change(GridStyle& style, OLE_COLOR color) const {
        // The setter is not called for a colour that shows already, so a style that merely
        // inherits it goes on inheriting. The answer also tells the caller that nothing needs
        // repainting.
        if (Get(style) == color) return false;
        (style.*set)(color);
        return true;
    }
};

constexpr ColorAttribute Fore{&GridStyle::GetForeColor, &GridStyle::SetForeColor};
constexpr ColorAttribute Back{&GridStyle::GetBackColor, &GridStyle::SetBackColor};

/// Sets the font, and repaints or lays out whatever uses the style. No font is the font of dialogs, as at the grid's
/// level no font is the system's.
void Restyle(Split& split, GridStyle& style, HFONT font) {
    // The stock font belongs to the system, so nobody has to delete it.
    style.SetFont(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // The mark is what InvalidateChangedStyles goes by, so it is set before that call and cleared
    // after it. Left in place, it would make the next such call take this style for changed again.
    style.MarkChanged(true);
    split.Invalidator().InvalidateChangedStyles();
    style.ClearChanged();
}

/// Makes an idle editor anew around a change to the font that it shows.
template <class Change>
void WithoutIdleEditor(Split& split, Change change) {
    // An editor in which the user is editing is left alone, together with its text; an idle one is
    // removed, and placed again on the current row once the change is made.
    EditSession& editing = split.Editing();
    if (!editing.IsEditing()) editing.RemoveEditor(true);
    // Removing the editor can end the split, and then the change is not made at all.
    if (split.IsGone()) return;
    change();
    // Asked afresh rather than remembered, as the change itself may have altered the state.
    if (!editing.IsEditing()) editing.PlaceEditor(split.OwnerGrid().currentRow);
}

// The editor's colours show in the current cell only, and only while there is an editor.
void RepaintEditedCell(Split& split) {
    if (split.Editing().Editor()) split.Invalidator().InvalidateCurrentCell();
}

// One row of the table below: the two messages, the style and colour they reach, and what to
// repaint after a change. The colour comes in the second parameter, and the first is not used.
struct SplitColor {
    GridMessage<OLE_COLOR(Unused, Unused)> get;
    GridMessage<void(Unused, OLE_COLOR)> set;
    GridStyle PartStyles::*style;
    ColorAttribute attribute;
    void (*repaint)(Split&);
};

// The repaint has to match where the style is seen. The inactive colours belong to the headings,
// and the editor's to the cell being edited, so neither repaints the rows.
constexpr SplitColor SplitColors[] = {
    {msg::GetSplitForeColor, msg::SetSplitForeColor, &PartStyles::normal, Fore, RepaintData},
    {msg::GetSplitBackColor, msg::SetSplitBackColor, &PartStyles::normal, Back, RepaintData},
    {msg::GetSplitHeadingForeColor, msg::SetSplitHeadingForeColor, &PartStyles::heading, Fore, RepaintHeadings},
    {msg::GetSplitHeadingBackColor, msg::SetSplitHeadingBackColor, &PartStyles::heading, Back, RepaintHeadings},
    {msg::GetSplitFooterForeColor, msg::SetSplitFooterForeColor, &PartStyles::footer, Fore, RepaintFooters},
    {msg::GetSplitFooterBackColor, msg::SetSplitFooterBackColor, &PartStyles::footer, Back, RepaintFooters},
    {msg::GetSplitEditorForeColor, msg::SetSplitEditorForeColor, &PartStyles::editor, Fore, RepaintEditedCell},
    {msg::GetSplitEditorBackColor, msg::SetSplitEditorBackColor, &PartStyles::editor, Back, RepaintEditedCell},
    {msg::GetSplitInactiveForeColor, msg::SetSplitInactiveForeColor, &PartStyles::inactive, Fore, RepaintHeadings},
    {msg::GetSplitInactiveBackColor, msg::SetSplitInactiveBackColor, &PartStyles::inactive, Back, RepaintHeadings},
    {msg::GetSplitSelectedForeColor, msg::SetSplitSelectedForeColor, &PartStyles::selected, Fore, RepaintData},
    {msg::GetSplitSelectedBackColor, msg::SetSplitSelectedBackColor, &PartStyles::selected, Back, RepaintData},
};

void AddSplitColors(SplitRouter& router) {
    // The handlers keep a reference to the entry for as long as the router lives. That holds
    // because the table has static storage and the loop variable is a reference; a copy per turn
    // would be gone when a message comes.
    for (const SplitColor& entry : SplitColors) {
        router.On(entry.get, [&entry](Split& split) { return entry.attribute.Get(split.Styles().*entry.style); });
        router.On(entry.set, [&entry](Split& split, OLE_COLOR color) {
            // Repaints only when Change reports a new colour, so setting the same colour again
            // costs nothing.
            if (entry.attribute.Change(split.Styles().*entry.style, color)) entry.repaint(split);
        });
    }
}

void AddSplitFonts(SplitRouter& router) {
    router.On(msg::GetSplitFont, [](Split& split) { return split.Styles().normal.GetFont(); });
    // The idle editor shows the normal font and has to be made anew with it. The heading and
    // footer fonts below do not reach the editor, so they go straight to Restyle.
    router.On(msg::SetSplitFont, [](Split& split, HFONT font) {
        WithoutIdleEditor(split, [&] {
            Restyle(split, split.Styles().normal, font);
            // Widths that are held in characters follow the font.
            split.RefreshStyleMetrics(true);
        });
    });
    router.On(msg::GetSplitHeadingFont, [](Split& split) { return split.Styles().heading.GetFont(); });
    router.On(msg::SetSplitHeadingFont, [](Split& split, HFONT font) { Restyle(split, split.Styles().heading, font); });
    router.On(msg::GetSplitFooterFont, [](Split& split) { return split.Styles().footer.GetFont(); });
    router.On(msg::SetSplitFooterFont, [](Split& split, HFONT font) { Restyle(split, split.Styles().footer, font); });
}

// For reading only: it takes a column number, turns it into a position, and yields a reference, so
// the getters have no null to test. The setters use FindStyle, which can tell that there is no
// such column.
const GridStyle& StyleOfColumn(Split& split, int column, ColumnPart part) {
    return split.Columns().GetStyle(split.PositionOfColumn(column), part);
}

/// Null when there is no such position.
GridStyle* FindStyle(Split& split, int position, ColumnPart part) {
    ColumnStyles* styles = split.Columns().FindStyles(position);
    if (!styles) return nullptr;
    // Each part has a style of its own, and Cells comes out at the default, the normal style.
    switch (part) {
        case ColumnPart::Heading: return &styles->heading;
        case ColumnPart::Footer: return &styles->footer;
        case ColumnPart::Editor: return &styles->editor;
        default: return &styles->normal;
    }
}

// Picks the smallest area that shows the part. For Editor the position plays no role, because the
// only editor is in the current cell.
void RepaintPart(Split& split, int position, ColumnPart part) {
    switch (part) {
        case ColumnPart::Cells: return split.Invalidator().InvalidateColumns(position);
        case ColumnPart::Heading: return split.Invalidator().InvalidateBandCell(position, rows::Heading);
        case ColumnPart::Footer: return split.Invalidator().InvalidateBandCell(position, rows::Footer);
        case ColumnPart::Editor: return RepaintEditedCell(split);
    }
}

// Like SplitColor, but with the column number in the first parameter. It needs no repaint
// function, since the part tells both which style to change and, through RepaintPart, what to
// repaint.
struct ColumnColor {
    GridMessage<OLE_COLOR(int, Unused)> get;
    GridMessage<void(int, OLE_COLOR)> set;
    ColumnPart part;
    ColorAttribute attribute;
};

// The handlers refer to these rows as long as the router lives, so the table must keep its static
// storage.
constexpr ColumnColor ColumnColors[] = {
    {msg::GetColumnForeColor, msg::SetColumnForeColor, ColumnPart::Cells, Fore},
    {msg::GetColumnBackColor, msg::SetColumnBackColor, ColumnPart::Cells, Back},
    {msg::GetColumnHeadingForeColor, msg::SetColumnHeadingForeColor, ColumnPart::Heading, Fore},
    {msg::GetColumnHeadingBackColor, msg::SetColumnHeadingBackColor, ColumnPart::Heading, Back},
    {msg::GetColumnFooterForeColor, msg::SetColumnFooterForeColor, ColumnPart::Footer, Fore},
    {msg::GetColumnFooterBackColor, msg::SetColumnFooterBackColor, ColumnPart::Footer, Back},
    {msg::GetColumnEditorForeColor, msg::SetColumnEditorForeColor, ColumnPart::Editor, Fore},
    {msg::GetColumnEditorBackColor, msg::SetColumnEditorBackColor, ColumnPart::Editor, Back},
};

void AddColumnColors(SplitRouter& router) {
    for (const ColumnColor& entry : ColumnColors) {
        router.On(entry.get, [&entry](Split& split, int column) {
            return entry.attribute.Get(StyleOfColumn(split, column, entry.part));
        });
        router.On(entry.set, [&entry](Split& split, int column, OLE_COLOR color) {
            // Found once and used twice, so that the style changed and the area repainted are of
            // the same column.
            const int position = split.PositionOfColumn(column);
            GridStyle* style = FindStyle(split, position, entry.part);
            // A number that names no column gives a null style, and the message then does nothing.
            if (style && entry.attribute.Change(*style, color)) RepaintPart(split, position, entry.part);
        });
    }
}

// Restyle repaints by the style's mark, and RepaintPart the column's own part. For the cells, what
// the column has prepared with the former font goes as well.
void SetColumnFont(Split& split, int column, ColumnPart part, HFONT font) {
    const int position = split.PositionOfColumn(column);
    GridStyle* style = FindStyle(split, position, part);
    if (!style) return;
    Restyle(split, *style, font);
    RepaintPart(split, position, part);
    if (part != ColumnPart::Cells) return;
    // Item layouts and check box helpers are freed after the new font is in place, so that those
    // made next use it.
    split.Columns().FreeValueItemLayouts(position);
    split.Columns().FreeCheckBoxHelpers(position);
}

void AddColumnFonts(SplitRouter& router) {
    // Makes one getter for each part. The part is captured by value, because the handler outlives
    // this call.
    const auto getter = [](ColumnPart part) {
        return [part](Split& split, int column) { return StyleOfColumn(split, column, part).GetFont(); };
    };
    router.On(msg::GetColumnFont, getter(ColumnPart::Cells));
    router.On(msg::GetColumnHeadingFont, getter(ColumnPart::Heading));
    router.On(msg::GetColumnFooterFont, getter(ColumnPart::Footer));

    // Only the cells' font shows in the editor, so only this setter goes through
    // WithoutIdleEditor.
    router.On(msg::SetColumnFont, [](Split& split, int column, HFONT font) {
        WithoutIdleEditor(split, [&] { SetColumnFont(split, column, ColumnPart::Cells, font); });
    });
    router.On(msg::SetColumnHeadingFont,
              [](Split& split, int column, HFONT font) { SetColumnFont(split, column, ColumnPart::Heading, font); });
    router.On(msg::SetColumnFooterFont,
              [](Split& split, int column, HFONT font) { SetColumnFont(split, column, ColumnPart::Footer, font); });
}

// Shifts each alignment up by one to leave 0 for General, so that an empty field reads as General.
// An alignment with code 2 is packed as 3.
std::uint32_t PackBandAlignment(const GridStyle& style) {
    const CellAlignment alignment = style.GetAlignment();
    return alignment == CellAlignment::General ? 0 : static_cast<std::uint32_t>(alignment) + 1;
}

// Undoes PackBandAlignment: 3 becomes code 2 again, and 0 becomes General.
CellAlignment UnpackBandAlignment(std::uint32_t field) {
    return field == 0 ? CellAlignment::General : static_cast<CellAlignment>(field - 1);
}

// Packs the cells' two alignments and lock and both bands' alignments into one word. The vertical
// codes hold their own bits already and need no shift. The styles are read as they show, inherited
// values included, which is what SetStyleWord compares with.
std::uint32_t GetStyleWord(Split& split, int column) {
    using namespace column_style;
    const GridStyle& cells = StyleOfColumn(split, column, ColumnPart::Cells);
    return static_cast<std::uint32_t>(cells.GetAlignment()) | static_cast<std::uint32_t>(cells.GetVerticalAlignment()) |
           (cells.GetFlag(style_mask::Locked) ? Locked : 0) |
           PackBandAlignment(StyleOfColumn(split, column, ColumnPart::Heading)) << HeadingAlignmentShift |
           PackBandAlignment(StyleOfColumn(split, column, ColumnPart::Footer)) << FooterAlignmentShift;
}

/// Only the fields with a changed bit are set, so that the others go on being inherited. A field that holds a code of
/// no alignment, as a damaged form may, is left as it was rather than stored and saved again.
void ApplyStyleWord(ColumnStyles& styles, std::uint32_t word, std::uint32_t changed) {
    using namespace column_style;
    const std::uint32_t horizontal = word & AlignmentMask;
    const std::uint32_t vertical = word & VerticalAlignmentMask;
    // General is tested by itself because its code does not fall in the run that ends with Right.
    const bool knownHorizontal = horizontal <= static_cast<std::uint32_t>(CellAlignment::Right) ||
                                 horizontal == static_cast<std::uint32_t>(CellAlignment::General);
    const bool knownVertical = vertical <= static_cast<std::uint32_t>(CellVerticalAlignment::Bottom);
    if ((changed & AlignmentMask) && knownHorizontal)
        styles.normal.SetAlignment(static_cast<CellAlignment>(horizontal));
    if ((changed & VerticalAlignmentMask) && knownVertical) {
        styles.normal.SetVerticalAlignment(static_cast<CellVerticalAlignment>(vertical));
    }
    // The changed bit says whether to set the lock at all, and the word's own bit says to what.
    if (changed & Locked) styles.normal.SetFlag(style_mask::Locked, (word & Locked) != 0);
    if (changed & HeadingAlignmentMask) {
        // The field is cut out before it is shifted down, so no bits of other fields come along.
        styles.heading.SetAlignment(UnpackBandAlignment((word & HeadingAlignmentMask) >> HeadingAlignmentShift));
    }
    if (changed & FooterAlignmentMask) {
        styles.footer.SetAlignment(UnpackBandAlignment((word & FooterAlignmentMask) >> FooterAlignmentShift));
    }
}

// Compares the word with the one in force and applies the difference. Equal words and unknown
// columns change nothing.
void SetStyleWord(Split& split, int column, std::uint32_t word) {
    // The exclusive or keeps a bit for each difference: binary 0110 in force and 0100 sent leave
    // 0010, so only the field with that bit is set.
    const std::uint32_t changed = word ^ GetStyleWord(split, column);
    const int position = split.Columns().FindColumn(column);
    ColumnStyles* styles = split.Columns().FindStyles(position);
    if (!styles || changed == 0) return;
    ApplyStyleWord(*styles, word, changed);
    // Has to follow the change, or the caches could be filled again from the old styles.
    split.Caches().ForgetColumnStyles(position, true);
    // An editor in another column does not show these styles, so only one that stays in this
    // column is renewed.
    if (position == split.current.column && split.Columns().KeepsEditor(position)) split.Editing().RenewEditor();
}

// The flag is set and the column repainted without a look at the former value.
void SetWrapText(Split& split, int column, bool wrap) {
    const int position = split.PositionOfColumn(column);
    GridStyle* style = FindStyle(split, position, ColumnPart::Cells);
    if (!style) return;
    style->SetFlag(style_mask::WrapText, wrap);
    split.Invalidator().InvalidateColumns(position);
}

}  // namespace

// All of these are settings, so a run of them does not force a waiting layout in between.
void AddSplitStyleHandlers(SplitRouters& routers) {
    SplitRouter& router = routers.settings;
    AddSplitColors(router);
    AddSplitFonts(router);
    AddColumnColors(router);
    AddColumnFonts(router);
    router.On(msg::GetColumnStyleWord, GetStyleWord);
    router.On(msg::SetColumnStyleWord, SetStyleWord);
    router.On(msg::GetColumnWrapText, [](Split& split, int column) {
        return StyleOfColumn(split, column, ColumnPart::Cells).GetFlag(style_mask::WrapText);
    });
    router.On(msg::SetColumnWrapText, SetWrapText);
}

}  // namespace vtl
