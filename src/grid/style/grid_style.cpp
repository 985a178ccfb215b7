/*
 * Holds the attributes that a style sets itself and reads, copies and merges them together with
 * the inherited ones. Setters write to own_ and then report the bits they touched through
 * NoteOwnValues, while getters read the values that Inherit has resolved. Merging works in two
 * steps: masks first select which attributes the source contributes, then Merge copies their
 * resolved values into the target's own. Conditions use the same path, as ApplyConditions merges
 * the style of the first match.
 */
#include "grid/style/grid_style.h"

#include "grid/style/cell_style_conditions.h"
#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

namespace {

// Whatever remains must be at least one border wide, or the span collapses to its original middle.
// With a size of 2 on both sides, 0 to 20 becomes 2 to 18, but 10 to 13 would become 12 to 11 and
// so ends as 11 to 11.
void DeflateSpan(LONG& start, LONG& end, int size, bool atStart, bool atEnd) {
    const LONG middle = start + (end - start) / 2;
    if (atStart) start += size;
    if (atEnd) end -= size;
    if (end - start < size) start = end = middle;
}

}  // namespace

GridStyle::GridStyle() = default;

GridStyle::GridStyle(const GridStyle& source) { Assign(source); }

GridStyle::~GridStyle() {
    // The test is on the id, not the table, because free-standing copies point to a table too.
    if (id_ != NoStyleLink) table_->Remove(*this);
}

bool GridStyle::GetFlag(StyleMask flag) const {
    const StyleLook& look = Resolved();
    if (!(flag & style_mask::FontFlags)) return look.HasFlag(flag);
    return look.font && (look.font->GetDescription().flags & flag) != 0;
}

FontMetrics GridStyle::GetFontMetrics() const {
    const SharedFont& font = Resolved().font;
    return font ? font->GetMetrics() : MeasureFont(nullptr);
}

RECT GridStyle::DeflateByBorder(const RECT& rect) const {
    const int size = Resolved().borderSize;
    const int sides = Resolved().borderType;
    if (size == 0 || sides == 0) return rect;
    RECT inner = rect;
    DeflateSpan(inner.left, inner.right, size, sides & border_side::Left, sides & border_side::Right);
    DeflateSpan(inner.top, inner.bottom, size, sides & border_side::Top, sides & border_side::Bottom);
    return inner;
}

void GridStyle::SetFlag(StyleMask flag, bool on) {
    if (!(flag & style_mask::FontFlags)) {
        own_.SetFlag(flag, on);
        NoteOwnValues(flag);
        return;
    }
    // Only the flag's own bit is set here, the rest of the font staying inherited as it was. A style without a font of
    // its own starts from the one it shows.
    if (!own_.font) own_.font = Resolved().font;
    StyleFont description = own_.font ? own_.font->GetDescription() : StyleFont{};
    const StyleMask flags = on ? description.flags | flag : description.flags & ~flag;
    if (flags != description.flags) {
        description.flags = flags;
        own_.font = AcquireFont(description);
    }
    // Reached even when the bit was right already: setting a flag to its inherited value still
    // makes it this style's own.
    NoteOwnValues(flag);
}

void GridStyle::SetFont(HFONT font) { SetFontDescription(DescribeFont(font)); }

void GridStyle::SetFontDescription(const StyleFont& description) {
    own_.font = AcquireFont(description);
    NoteOwnValues(style_mask::FontGroup);
}

SharedFont GridStyle::AcquireFont(const StyleFont& description) const {
    // Without a table there is no cache to share from. A free-standing style may last for one cell
    // only, so its font goes through the ring of recent ones; a table style keeps its font alive
    // itself.
    if (!table_) return std::make_shared<CachedFont>(description);
    return id_ == NoStyleLink ? table_->Fonts().AcquireForPainting(description) : table_->Fonts().Acquire(description);
}

void GridStyle::SetForeColor(std::uint32_t color) {
    if (color == NoStyleColor) return;
    own_.foreColor = color;
    NoteOwnValues(style_mask::ForeColor);
}

void GridStyle::SetBackColor(std::uint32_t color) {
    if (color == NoStyleColor) return;
    own_.backColor = color;
    NoteOwnValues(style_mask::BackColor);
}

void GridStyle::SetAlignment(CellAlignment alignment) {
    own_.alignment = alignment;
    NoteOwnValues(style_mask::Alignment);
}

void GridStyle::SetVerticalAlignment(CellVerticalAlignment alignment) {
    own_.verticalAlignment = alignment;
    NoteOwnValues(style_mask::VerticalAlignment);
}

void GridStyle::SetFromRecord(const StyleAttributes& record) {
    // The font goes separately because SetValues copies only a StyleValues, which has no font.
    if (record.mask & style_mask::FontGroup) SetFontDescription(record.font);
    SetValues(record, record.mask);
}

void GridStyle::SetValues(const StyleValues& values, StyleMask bits) {
    bits &= style_mask::Values;
    // Dropping the bit leaves an earlier own colour, and its place in the mask, as they were.
    if (values.foreColor == NoStyleColor) bits &= ~style_mask::ForeColor;
    if (values.backColor == NoStyleColor) bits &= ~style_mask::BackColor;
    if (bits == 0) return;
    CopyStyleValues(own_, values, bits);
    NoteOwnValues(bits);
}

void GridStyle::ResetAttributes() {
    conditions_.reset();
    if (parent_ != NoStyleLink) {
        own_ = {};
        mask_ = 0;
    }
    Invalidate();
}

void GridStyle::MakeEmpty() {
    // Without an id the destructor no longer calls Remove. Everything but table_ returns to its
    // initial state.
    id_ = parent_ = namedIndex_ = NoStyleLink;
    own_ = {};
    mask_ = 0;
    change_ = Change::None;
    hasHeirs_ = false;
    conditions_.reset();
    inheritance_ = {};
}

void GridStyle::Assign(const GridStyle& source) {
    table_ = source.table_;
    parent_ = source.parent_;
    namedIndex_ = source.namedIndex_;
    mask_ = source.mask_;
    own_ = source.own_;
    // Taking the source's resolved values spares the copy a walk up the chain. The id, the change
    // mark and the conditions are not copied, so the source's own conditions must be asked of the
    // source.
    inheritance_ = source.Inherit();
}

void GridStyle::CopyAttributes(const GridStyle& source, bool copyParent, bool copyNamedIndex) {
    if (!table_) table_ = source.table_;
    mask_ = source.mask_;
    own_ = source.own_;
    // The links are ids within the table, so the table is settled first. SetParent can refuse a
    // parent that would close a circle; the attributes have been taken by then and the old parent
    // stays.
    if (copyParent) SetParent(source.parent_);
    if (copyNamedIndex) SetNamedIndex(source.namedIndex_);
    Invalidate();
}

void GridStyle::MergeFrom(const GridStyle& source, bool onlyMissing) {
    // The source's own mask is added because CollectMask(false) leaves out the root's child, which
    // the source itself may be.
    StyleMask bits = source.mask_ | source.CollectMask(false);
    if (onlyMissing) bits &= ~mask_;
    Merge(source, bits);
}

void GridStyle::MergeFromWithNamed(const GridStyle& source, bool namedOnly) {
    if (namedOnly) {
        const GridStyle* named = source.NamedParent();
        // The mask only selects attributes; their values still come from the source's resolved
        // look.
        Merge(source, source.mask_ | (named ? named->CollectMask(false) : 0));
    } else {
        Merge(source, source.CollectMask(false) | source.Inherit().namedMask);
    }
}

void GridStyle::Merge(const GridStyle& source, StyleMask bits) {
    if (bits == 0) return;
    const StyleLook& look = source.Resolved();
    // A font is taken whole: one bit of the group brings the face, size and all flags of the
    // source's font, replacing the target's.
    if ((bits & style_mask::FontGroup) && look.font) {
        own_.font = look.font;
        NoteOwnValues(style_mask::FontGroup);
    }
    if (look.forePicture.IsEmpty()) bits &= ~style_mask::ForePicture;
    if (look.backPicture.IsEmpty()) bits &= ~style_mask::BackPicture;
    SetValues(look, bits);
}

void GridStyle::FillRecord(StyleAttributes& record, StyleMask bits) const {
    const StyleLook& look = Resolved();
    // A record may already hold what another style gave it. A flag that is on stays on, and so does an alignment other
    // than the first: adding the two values, which is the same for a cleared record, would turn two centres into a
    // right alignment.
    const StyleValues held = record;
    CopyStyleValues(record, look, bits);
    record.flags |= held.flags;
    // Left and Top also stand for "not given yet", so an earlier style's deliberate left alignment
    // gives way to this one's.
    if (held.alignment != CellAlignment::Left) record.alignment = held.alignment;
    if (held.verticalAlignment != CellVerticalAlignment::Top) record.verticalAlignment = held.verticalAlignment;
    if ((bits & style_mask::FontGroup) && look.font) record.font = look.font->GetDescription();
}

StyleAttributes GridStyle::GetEffectiveRecord() const {
    StyleAttributes record;
    FillRecord(record, style_mask::Values | style_mask::FontGroup);
    record.id = id_;
    record.parent = parent_;
    return record;
}

void GridStyle::MarkChanged(bool affectsLayout) {
    // A mark can only rise until ClearChanged: a look change after a layout change leaves it at
    // Layout, which IsChanged counts for both questions.
    change_ = std::max(change_, affectsLayout ? Change::Layout : Change::Look);
    Invalidate();
}

void GridStyle::ClearChanged() {
    change_ = Change::None;
    Invalidate();
}

bool GridStyle::IsChanged(bool layoutOnly) const {
    return InheritedOrOwnChange() >= (layoutOnly ? Change::Layout : Change::Look);
}

CellStyleConditions& GridStyle::EditConditions() {
    if (!conditions_) conditions_ = std::make_unique<CellStyleConditions>();
    // The resolved values record whether ancestors have conditions, so they must be worked out
    // afresh. The reference returned lasts until ResetAttributes or MakeEmpty drops the
    // conditions.
    Invalidate();
    return *conditions_;
}

bool GridStyle::HasConditions() const { return Inherit().hasConditions || (conditions_ && !conditions_->IsEmpty()); }

bool GridStyle::ApplyConditions(GridStyle& target, int flags, const char* text) const {
    // The walk follows parents only, not named parents, and ends at the first match even if a
    // farther ancestor has one too. True means that a condition held, even when its style sets
    // nothing and the target stays unchanged.
    for (const GridStyle* style = this; style; style = style->Parent()) {
        if (const GridStyle* match = style->conditions_ ? style->conditions_->Match(flags, text) : nullptr) {
            target.MergeFrom(*match);
            return true;
        }
    }
    return false;
}

}  // namespace vtl
