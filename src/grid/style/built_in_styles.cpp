/*
 * Creates the built-in styles of a grid, its splits and its columns, and links each to the style
 * it inherits from. Two tables pair style ids with member pointers, and finding, copying and
 * listing all walk their rows. A grid's style leads to another grid style or the root, a split's
 * to the same part of the grid, and a column's to the same part of its split. The constructors
 * therefore have to run in that order: grid, split, column.
 */
#include "grid/style/built_in_styles.h"

#include "grid/paint/gdi_cache.h"
#include "grid/style/style_table.h"

namespace vtl {

namespace {

// One row serves both levels: the member pointer applies to a grid's styles and to a split's,
// under gridId in the one and splitId in the other. The parent column counts only for the grid,
// since a split's style has the grid's style of the same row as its parent.
struct Part {
    GridStyle PartStyles::*style;
    int gridId;
    int splitId;
    GridStyle PartStyles::*gridParent;  ///< Null for the root.
};

// In the order of saving.
constexpr Part Parts[] = {
    {&PartStyles::normal, style_id::Style, style_id::SplitStyle, nullptr},
    {&PartStyles::caption, style_id::Caption, style_id::SplitCaption, &PartStyles::heading},
    {&PartStyles::heading, style_id::Heading, style_id::SplitHeading, &PartStyles::normal},
    {&PartStyles::footer, style_id::Footer, style_id::SplitFooter, &PartStyles::normal},
    {&PartStyles::inactive, style_id::Inactive, style_id::SplitInactive, &PartStyles::heading},
    {&PartStyles::selected, style_id::Selected, style_id::SplitSelected, &PartStyles::normal},
    {&PartStyles::editor, style_id::Editor, style_id::SplitEditor, &PartStyles::normal},
    {&PartStyles::highlightRow, style_id::HighlightRow, style_id::SplitHighlightRow, &PartStyles::normal},
    {&PartStyles::evenRow, style_id::EvenRow, style_id::SplitEvenRow, &PartStyles::normal},
    {&PartStyles::oddRow, style_id::OddRow, style_id::SplitOddRow, &PartStyles::normal},
    {&PartStyles::recordSelector, style_id::RecordSelector, style_id::SplitRecordSelector, &PartStyles::heading},
    {&PartStyles::filterBar, style_id::FilterBar, style_id::SplitFilterBar, &PartStyles::normal},
};

// Here the parent is a member of the split's styles, not of the column's own.
struct ColumnPart {
    GridStyle ColumnStyles::*style;
    int id;
    GridStyle PartStyles::*parent;
};

// In the order of saving.
constexpr ColumnPart ColumnParts[] = {
    {&ColumnStyles::normal, style_id::ColumnStyle, &PartStyles::normal},
    {&ColumnStyles::heading, style_id::ColumnHeading, &PartStyles::heading},
    {&ColumnStyles::footer, style_id::ColumnFooter, &PartStyles::footer},
    {&ColumnStyles::editor, style_id::ColumnEditor, &PartStyles::editor},
};

constexpr COLORREF EvenRowColor = RGB(0, 255, 255);

// Stores flagged indexes instead of RGB values, so ResolveColor looks up the system's colour at
// the time of use.
void SetSystemColors(GridStyle& style, int back, int fore) {
    style.SetBackColor(SystemColor(back));
    style.SetForeColor(SystemColor(fore));
}

// Inheritance ends at the root, so it needs colours, a font, a border colour and an alignment of
// its own.
void SetRootAttributes(GridStyle& root) {
    StyleAttributes attributes;
    // The mask names the two fields that this record fills in; the font and the two main colours
    // follow through calls of their own.
    attributes.mask = style_mask::BorderColor | style_mask::Alignment;
    attributes.borderColor = SystemColor(COLOR_WINDOW);
    attributes.alignment = CellAlignment::General;
    root.SetFromRecord(attributes);
    // A stock font belongs to the system and need not be deleted.
    root.SetFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    SetSystemColors(root, COLOR_WINDOW, COLOR_WINDOWTEXT);
}

}  // namespace

void SetDefaultAttributes(GridStyle& style, int pseudoId) {
    // An id without a case, such as OddRow, gets nothing of its own and shows what its parent has.
    switch (pseudoId) {
        case style_id::Root: SetRootAttributes(style); break;
        // A heading is set up like a footer, with wrapped text on top of that.
        case style_id::Heading: style.SetFlag(style_mask::WrapText, true); [[fallthrough]];
        case style_id::Footer:
            SetSystemColors(style, COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT);
            style.SetVerticalAlignment(CellVerticalAlignment::Center);
            break;
        // Only the alignment is set, because the parent, Heading, supplies the colours.
        case style_id::Caption: style.SetAlignment(CellAlignment::Center); break;
        case style_id::Inactive: SetSystemColors(style, COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT); break;
        case style_id::Selected:
        case style_id::HighlightRow: SetSystemColors(style, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT); break;
        case style_id::EvenRow: style.SetBackColor(EvenRowColor); break;
    }
}

// The constructors add their styles in an order of their own, which decides the ids that saved files show.
GridStyles::GridStyles(StyleTable& table) {
    for (GridStyle* style : {&root, &normal, &heading, &footer, &caption, &inactive, &editor, &selected, &highlightRow,
                             &evenRow, &oddRow, &recordSelector, &filterBar}) {
        // No parent yet: a link needs the parent's id, and a style has that only once it is in the
        // table.
        table.Add(*style, nullptr);
    }
    table.SetRoot(root);

    StyleSlots slots;
    AppendSlots(slots);
    // All ids exist by now, so the order of linking is free: Caption is tied to Heading although
    // Heading's own row comes later. Going through AppendSlots keeps these parents equal to the
    // usual parents that it lists for others.
    for (const StyleSlot& slot : slots) {
        // Only the root's slot has no usual parent.
        if (slot.usualParent) slot.style->SetParent(slot.usualParent->Id());
        SetDefaultAttributes(*slot.style, slot.pseudoId);
    }
}

GridStyle* GridStyles::Find(int pseudoId) {
    // The root has no row in the table, so it cannot be found here.
    const auto* part = std::ranges::find(Parts, pseudoId, &Part::gridId);
    return part == std::end(Parts) ? nullptr : &(this->*part->style);
}

void GridStyles::AppendSlots(StyleSlots& slots) {
    slots.push_back({.pseudoId = style_id::Root, .style = &root});
    for (const Part& part : Parts) {
        // Both branches name members of this object, so the reference binds to the member itself
        // and no copy is made. The address stored in the slot thus stays good after the loop, for
        // as long as this object lives.
        const GridStyle& parent = part.gridParent ? this->*part.gridParent : root;
        slots.push_back({.pseudoId = part.gridId, .style = &(this->*part.style), .usualParent = &parent});
    }
}

SplitStyles::SplitStyles(StyleTable& table, const GridStyles& grid) {
    for (GridStyle* style : {&normal, &heading, &footer, &inactive, &editor, &selected, &highlightRow, &evenRow,
                             &oddRow, &caption, &recordSelector, &filterBar}) {
        table.Add(*style, nullptr);
    }
    // Reads the ids of the grid's styles, which must be in the table already. No default
    // attributes are set here, so a new split looks like its grid.
    for (const Part& part : Parts) (this->*part.style).SetParent((grid.*part.style).Id());
}

GridStyle* SplitStyles::Find(int pseudoId) {
    // Searches by splitId, unlike the grid's Find, which goes by gridId.
    const auto* part = std::ranges::find(Parts, pseudoId, &Part::splitId);
    return part == std::end(Parts) ? nullptr : &(this->*part->style);
}

void SplitStyles::CopyFrom(const SplitStyles& source) {
    for (const Part& part : Parts) (this->*part.style).CopyAttributes(source.*part.style, true, true);
}

void SplitStyles::AppendSlots(StyleSlots& slots, const GridStyles& grid, int split) {
    // The 0 is in the column's place, since these styles belong to the split as a whole.
    for (const Part& part : Parts) slots.push_back({part.splitId, split, 0, &(this->*part.style), &(grid.*part.style)});
}

ColumnStyles::ColumnStyles(StyleTable& table, const SplitStyles& split) {
    // The split's styles are complete, so the parent can be given at once. This order differs from
    // that of ColumnParts and has to stay, because the ids depend on it.
    table.Add(heading, &split.heading);
    table.Add(footer, &split.footer);
    table.Add(editor, &split.editor);
    table.Add(normal, &split.normal);
}

GridStyle* ColumnStyles::Find(int pseudoId) {
    const auto* part = std::ranges::find(ColumnParts, pseudoId, &ColumnPart::id);
    return part == std::end(ColumnParts) ? nullptr : &(this->*part->style);
}

void ColumnStyles::CopyFrom(const ColumnStyles& source) {
    for (const ColumnPart& part : ColumnParts) (this->*part.style).CopyAttributes(source.*part.style, false, true);
}

void ColumnStyles::AppendSlots(StyleSlots& slots, const SplitStyles& parents, int split, int column) {
    for (const ColumnPart& part : ColumnParts) {
        // The slot points into both objects, the column's styles and the split's, and must not
        // outlive either.
        slots.push_back({part.id, split, column, &(this->*part.style), &(parents.*part.parent)});
    }
}

}  // namespace vtl
