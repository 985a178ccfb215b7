#pragma once

#include <memory>
#include <string_view>

#include "grid/api/style_record.h"
#include "grid/style/font_cache.h"

namespace vtl {

class CellStyleConditions;
class StyleTable;

/// A full set of attribute values, ready to draw with.
struct StyleLook : StyleValues {
    SharedFont font;

    HFONT FontHandle() const { return font ? font->Handle() : nullptr; }
};

/// Visual attributes, each either set here or inherited: from the named parent first, then from the parent.
///
/// A style is either in a StyleTable, where others can inherit from it, or free-standing. A copy of any style is
/// free-standing and inherits as its source does; painters compose a cell's style in such a copy. Resolved values are
/// kept until a table style changes, so getters, copies and merges walk no chain. The table must outlive them all.
class GridStyle {
public:
    GridStyle();
    GridStyle(const GridStyle& source);
    GridStyle& operator=(const GridStyle&) = delete;
    ~GridStyle();

    /// NoStyleLink for a free-standing style.
    int Id() const { return id_; }
    int ParentId() const { return parent_; }
    int NamedIndex() const { return namedIndex_; }
    const GridStyle* Parent() const;
    /// For a named style this is the style itself.
    const GridStyle* NamedParent() const;
    std::string_view GetNamedName() const;
    /// False, and nothing changes, when there is no such style or this one would inherit from itself.
    bool SetParent(int id);
    bool SetNamedIndex(int index);

    /// The attributes set on this style itself, and their values.
    StyleMask Mask() const { return mask_; }
    const StyleLook& OwnValues() const { return own_; }
    bool IsInherited(StyleMask bits) const;
    /// What this style and its ancestors set, without the root and, unless asked, without the root's child.
    StyleMask CollectMask(bool includeTop) const;

    /// Every attribute, resolved. Valid until a style of the table changes.
    const StyleLook& Resolved() const { return Inherit().look; }
    bool GetFlag(StyleMask flag) const;
    HFONT GetFont() const { return Resolved().FontHandle(); }
    FontMetrics GetFontMetrics() const;
    std::uint32_t GetForeColor() const { return Resolved().foreColor; }
    std::uint32_t GetBackColor() const { return Resolved().backColor; }
    CellAlignment GetAlignment() const { return Resolved().alignment; }
    CellVerticalAlignment GetVerticalAlignment() const { return Resolved().verticalAlignment; }
    /// The rectangle less the border. A pair of sides that would come too close meets in the middle.
    RECT DeflateByBorder(const RECT& rect) const;

    void SetFlag(StyleMask flag, bool on);
    /// The handle is not kept.
    void SetFont(HFONT font);
    void SetFontDescription(const StyleFont& description);
    /// NoStyleColor is ignored.
    void SetForeColor(std::uint32_t color);
    void SetBackColor(std::uint32_t color);
    void SetAlignment(CellAlignment alignment);
    void SetVerticalAlignment(CellVerticalAlignment alignment);
    /// Sets the attributes in the record's mask.
    void SetFromRecord(const StyleAttributes& record);
    /// Drops the conditions and, unless there is no parent to inherit from, every own attribute.
    void ResetAttributes();

    /// Makes this free-standing style a copy of the source, conditions aside.
    void Assign(const GridStyle& source);
    /// Takes the source's own attributes and, where asked, its links.
    void CopyAttributes(const GridStyle& source, bool copyParent, bool copyNamedIndex);
    /// Takes the source's values of what it and its lower ancestors set.
    void MergeFrom(const GridStyle& source, bool onlyMissing = false);
    /// As MergeFrom, counting named parents too. With namedOnly the source's ancestors are left out.
    void MergeFromWithNamed(const GridStyle& source, bool namedOnly);

    /// Writes the resolved values of these attributes; the record's mask stays as it is. The flags that are on join
    /// the record's, and an alignment that the record has already (one other than left or top) stays.
    void FillRecord(StyleAttributes& record, StyleMask bits) const;
    /// Every attribute resolved, with this style's id and parent and an empty mask.
    StyleAttributes GetEffectiveRecord() const;

    void MarkChanged(bool affectsLayout);
    void ClearChanged();
    /// Whether this style or one that it inherits from is marked.
    bool IsChanged(bool layoutOnly = false) const;

    /// This style's own conditions, for changing them.
    CellStyleConditions& EditConditions();
    /// Whether this style or an ancestor has conditions.
    bool HasConditions() const;
    /// Finds the first condition that holds, nearest style first, and merges its style into the target: what that
    /// style and its ancestors set replaces the target's values, and the rest of the target stays as it was (a
    /// condition's own apply would make the target a copy instead). The flags are of cell_condition; the text is null
    /// for a cell that shows none.
    bool ApplyConditions(GridStyle& target, int flags, const char* text) const;

private:
    friend class StyleTable;

    enum class Change : std::uint8_t { None, Look, Layout };

    /// What follows from this style and those it inherits from.
    struct Inheritance {
        std::uint64_t revision = 0;  ///< Of the table, when this was worked out.
        StyleLook look;
        bool hasParent = false;
        bool hasGrandparent = false;
        // The rest leaves the style itself out, so that it stays true of a copy and through the copy's setters.
        StyleMask lowerMask = 0;  ///< The parent's CollectMask(false).
        StyleMask chainMask = 0;  ///< The parent's CollectMask(true).
        StyleMask namedMask = 0;  ///< What the named parents of this style and its lower ancestors set.
        Change change = Change::None;
        bool hasConditions = false;
    };

    const Inheritance& Inherit() const;
    bool IsResolved() const;
    void ResolveFromParents() const;
    const GridStyle* OtherNamedParent() const;
    StyleMask NamedParentMask() const;
    Change InheritedOrOwnChange() const;
    bool CanInheritFrom(const GridStyle& ancestor) const;
    bool AdmitAncestor(const GridStyle* ancestor);

    SharedFont AcquireFont(const StyleFont& description) const;
    void SetValues(const StyleValues& values, StyleMask bits);
    void Merge(const GridStyle& source, StyleMask bits);
    void NoteOwnValues(StyleMask bits);
    void Invalidate();
    void MakeEmpty();

    StyleTable* table_ = nullptr;
    int id_ = NoStyleLink;
    int parent_ = NoStyleLink;
    int namedIndex_ = NoStyleLink;
    StyleMask mask_ = 0;
    StyleLook own_;
    Change change_ = Change::None;
    mutable bool hasHeirs_ = false;  ///< Some table style inherits, or once did, from this one.
    std::unique_ptr<CellStyleConditions> conditions_;
    mutable Inheritance inheritance_;
};

}  // namespace vtl
