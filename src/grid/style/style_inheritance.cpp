// The links between styles, and the values that follow from them. The links never form a cycle.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "grid/style/grid_style.h"
#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

namespace {

/// Bounds the search for a cycle, so that a damaged file cannot make loading take for ever.
constexpr std::size_t MaxAncestors = 256;

constexpr std::uint64_t Unresolved = 0;

// A style without a table has no revision to follow. The constant 1 differs from Unresolved, so
// what it has resolved holds until Invalidate resets it.
std::uint64_t RevisionOf(const StyleTable* table) { return table ? table->Revision() : Unresolved + 1; }

void Overlay(StyleLook& look, const StyleLook& over, StyleMask bits) {
    CopyStyleValues(look, over, bits);
    if (bits & style_mask::FontGroup) look.font = over.font;
}

}  // namespace

const GridStyle* GridStyle::Parent() const {
    if (!table_ || parent_ == NoStyleLink) return nullptr;
    // A parent id that is no longer in the table falls back to the root.
    const GridStyle* parent = table_->Find(parent_);
    return parent ? parent : table_->Root();
}

const GridStyle* GridStyle::NamedParent() const {
    return table_ && namedIndex_ != NoStyleLink ? table_->Named().GetNamedStyle(namedIndex_) : nullptr;
}

// RegisterNamed links a named style to its own index; taken for a parent, that link would have
// Inherit wait for the style itself.
const GridStyle* GridStyle::OtherNamedParent() const {
    const GridStyle* named = NamedParent();
    return named == this ? nullptr : named;
}

std::string_view GridStyle::GetNamedName() const {
    return table_ ? table_->Named().GetName(namedIndex_) : std::string_view{};
}

bool GridStyle::SetParent(int id) {
    if (!AdmitAncestor(table_ ? table_->Find(id) : nullptr)) return false;
    parent_ = id;
    Invalidate();
    return true;
}

bool GridStyle::SetNamedIndex(int index) {
    const GridStyle* named = table_ ? table_->Named().GetNamedStyle(index) : nullptr;
    // NoStyleLink clears the link, and a named style's own index skips the search for a cycle,
    // which would refuse it.
    if (index != NoStyleLink && named != this && !AdmitAncestor(named)) return false;
    namedIndex_ = index;
    Invalidate();
    return true;
}

bool GridStyle::AdmitAncestor(const GridStyle* ancestor) {
    // Both callers find an ancestor only through the table, so once the null test has passed,
    // table_ can be used.
    if (!ancestor || this == table_->Root() || !CanInheritFrom(*ancestor)) return false;
    ancestor->hasHeirs_ = true;
    return true;
}

bool GridStyle::CanInheritFrom(const GridStyle& ancestor) const {
    // A style without heirs is above no other, so only the style itself has to be ruled out.
    if (!hasHeirs_) return &ancestor != this;
    std::vector<const GridStyle*> found{&ancestor};
    std::unordered_set<const GridStyle*> seen{&ancestor};
    for (std::size_t next = 0; next < found.size(); ++next) {
        // The search goes up both links, breadth first, from the proposed ancestor. Reaching a
        // 257th style refuses the link even though no cycle was found.
        if (found[next] == this || next == MaxAncestors) return false;
        for (const GridStyle* link : {found[next]->Parent(), found[next]->NamedParent()}) {
            if (link && seen.insert(link).second) found.push_back(link);
        }
    }
    return true;
}

// Gathers the bits set along the parent chain, never those of a style without a parent. For a
// chain of root, A and B, B answers with its own bits and A's when the top is included, and with
// its own alone when not; A answers with its own or with 0.
StyleMask GridStyle::CollectMask(bool includeTop) const {
    const Inheritance& inherited = Inherit();
    if (includeTop) return inherited.hasParent ? mask_ | inherited.chainMask : 0;
    return inherited.hasGrandparent ? mask_ | inherited.lowerMask : 0;
}

// The topmost named style gives its attributes to the root's children only. Styles further down get them through their
// parents, so that what those set comes first.
StyleMask GridStyle::NamedParentMask() const {
    const GridStyle* named = OtherNamedParent();
    const GridStyle* parent = Parent();
    return named ? named->CollectMask(parent && !parent->Parent()) : 0;
}

bool GridStyle::IsInherited(StyleMask bits) const {
    // A single own bit among those asked makes the answer false. Without a parent, only bits that
    // the named parent gives count.
    return !(mask_ & bits) && (Parent() || (NamedParentMask() & bits));
}

GridStyle::Change GridStyle::InheritedOrOwnChange() const { return std::max(change_, Inherit().change); }

bool GridStyle::IsResolved() const { return inheritance_.revision == RevisionOf(table_); }

const GridStyle::Inheritance& GridStyle::Inherit() const {
    if (IsResolved()) return inheritance_;

    // Not recursive: a chain is as long as a script or a file makes it.
    std::vector<const GridStyle*> pending{this};
    // A style stays on the stack until its parent and its named parent are both resolved, and is
    // looked at again after each. The calls that ResolveFromParents makes on them then return at
    // once instead of recursing.
    while (!pending.empty()) {
        const GridStyle& style = *pending.back();
        if (const GridStyle* parent = style.Parent(); parent && !parent->IsResolved()) {
            pending.push_back(parent);
        } else if (const GridStyle* named = style.OtherNamedParent(); named && !named->IsResolved()) {
            pending.push_back(named);
        } else {
            style.ResolveFromParents();
            pending.pop_back();
        }
    }
    return inheritance_;
}

// Builds the look in layers, where the later wins: the parent's look, the bits that
// NamedParentMask lets through from the named parent, then the style's own values.
void GridStyle::ResolveFromParents() const {
    const GridStyle* parent = Parent();
    Inheritance& inherited = inheritance_;
    inherited = {};
    inherited.revision = RevisionOf(table_);
    // Without a parent the own values are taken whole, including those whose bits are not in the
    // mask.
    inherited.look = parent ? parent->Resolved() : own_;
    if (parent) {
        inherited.hasParent = true;
        inherited.hasGrandparent = parent->Inherit().hasParent;
        inherited.lowerMask = parent->CollectMask(false);
        inherited.chainMask = parent->CollectMask(true);
        inherited.namedMask = parent->Inherit().namedMask;
        inherited.change = parent->InheritedOrOwnChange();
        inherited.hasConditions = parent->HasConditions();
    }
    if (const GridStyle* named = OtherNamedParent()) {
        Overlay(inherited.look, named->Resolved(), NamedParentMask());
        // With a grandparent these are the same bits as NamedParentMask gives; for the root's
        // children none are noted.
        if (inherited.hasGrandparent) inherited.namedMask |= named->CollectMask(false);
        inherited.change = std::max(inherited.change, named->InheritedOrOwnChange());
    }
    Overlay(inherited.look, own_, mask_);
}

void GridStyle::NoteOwnValues(StyleMask bits) {
    // The new values must be in own_ by now, as the patch below copies them from there.
    mask_ |= bits;
    if (id_ == NoStyleLink) {
        // Nothing inherits from a free-standing style, so what it has resolved can be patched.
        Overlay(inheritance_.look, own_, bits);
    } else {
        table_->NoteChange();
    }
}

void GridStyle::Invalidate() {
    // This reset is what makes a style outside a table resolve again, since its revision is
    // constant.
    inheritance_.revision = Unresolved;
    if (id_ != NoStyleLink) table_->NoteChange();
}

}  // namespace vtl
