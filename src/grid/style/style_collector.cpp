/*
 * Copies a grid's styles into plain values for saving, with one PictureCache numbering the
 * pictures of them all. The built-in slots and the named entries are then recorded as links to
 * those styles by id.
 */
#include "grid/style/stored_styles.h"
#include "grid/style/style_table.h"

namespace vtl {

namespace {

StyleBlobRecord ToBlobRecord(const GridStyle& style, PictureCache& pictures) {
    StyleBlobRecord record;
    record.id = style.Id();
    record.parent = style.ParentId();
    record.mask = style.Mask();
    // Flags and pictures are left out here: the flags come from the style's own values below, and
    // a picture goes in as a number.
    style.FillRecord(record, style_mask::Values & ~(style_mask::Flags | style_mask::Pictures));

    const StyleLook& own = style.OwnValues();
    record.flags = own.flags;
    if ((record.mask & style_mask::FontGroup) && own.font) record.font = own.font->GetDescription();
    if (record.mask & style_mask::ForePicture) record.forePictureId = pictures.Acquire(own.forePicture);
    if (record.mask & style_mask::BackPicture) record.backPictureId = pictures.Acquire(own.backPicture);
    return record;
}

}  // namespace

StoredStyles CollectStyles(const StyleTable& table, const StyleSlots& slots) {
    StoredStyles stored;
    PictureCache pictures;
    for (const GridStyle* style : table.Slots()) {
        if (style) stored.styles.push_back(ToBlobRecord(*style, pictures));
    }
    stored.pictures = pictures.TakeStored();

    for (const StyleSlot& slot : slots) {
        stored.references.push_back(
            {slot.pseudoId, slot.style->Id(), slot.split, slot.column, slot.style->NamedIndex()});
    }

    const NamedStyleTable& named = table.Named();
    for (int index = NamedStyleTable::FirstEntry; index < named.EntryCount(); ++index) {
        const GridStyle* style = named.GetNamedStyle(index);
        // A free entry is stored too, as the loader counts indexes by position: entry 3 is the
        // third name.
        stored.names.push_back({std::string{named.GetName(index)}, style ? style->Id() : 0});
    }
    return stored;
}

}  // namespace vtl
