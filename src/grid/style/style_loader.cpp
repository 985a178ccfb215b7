#include <algorithm>
#include <map>
#include <tuple>

#include "grid/style/stored_styles.h"
#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

namespace {

/// Far above what any grid saves, and small enough that a damaged id cannot blow the table up.
constexpr int MaxStoredStyleId = 0x3FFFF;

using SlotAddress = std::tuple<int, int, int>;

/// Named styles that came later than the stored forms did.
struct LateStyle {
    std::string_view name;
    std::string_view parentName;
    int gridId;
    int splitId;
};

constexpr LateStyle LateStyles[] = {
    {"RecordSelector", "Heading", style_id::RecordSelector, style_id::SplitRecordSelector},
    {"FilterBar", NormalStyleName, style_id::FilterBar, style_id::SplitFilterBar},
};

void AddLateStyle(NamedStyleTable& named, const StyleSlots& slots, const LateStyle& late) {
    for (const StyleSlot& slot : slots) {
        if (slot.pseudoId != late.gridId && slot.pseudoId != late.splitId) continue;
        slot.style->SetNamedIndex(NoStyleLink);
        slot.style->SetParent(slot.usualParent->Id());
        slot.style->ResetAttributes();
        if (slot.pseudoId == late.splitId) continue;

        GridStyle* style = named.CreateFromTemplate(late.name, *slot.style, true);
        if (const GridStyle* parent = named.FindNamed(late.parentName)) style->SetParent(parent->Id());
    }
}

void AddLateStyles(NamedStyleTable& named, const StyleSlots& slots) {
    for (const LateStyle& late : LateStyles) {
        if (!named.FindNamed(late.name)) AddLateStyle(named, slots, late);
    }
}

/// Fills a cleared table. Every stored style goes to the first that claims it: a built-in style, a name, or an heir.
class StyleLoader {
public:
    StyleLoader(StyleTable& table, const StyleSlots& slots, const StoredStyles& stored)
        : table_(table), slots_(slots), stored_(stored) {
        for (const StoredPicture& picture : stored.pictures) pictures_.CreatePicture(picture, stored.version);
        // Ids are places in the saved table, so they come from 0 up with few gaps: a record is found by its id.
        int highestId = -1;
        for (const StyleBlobRecord& record : stored.styles) {
            if (record.id >= 0 && record.id <= MaxStoredStyleId) highestId = std::max(highestId, record.id);
        }
        records_.resize(highestId + 1);
        for (const StyleBlobRecord& record : stored.styles) {
            if (record.id >= 0 && record.id <= MaxStoredStyleId) records_[record.id] = &record;
        }
        for (const StyleReference& reference : stored.references) {
            if (!HasRecord(reference.styleId)) continue;
            references_[{reference.pseudoId, reference.split, reference.column}] = &reference;
        }
        parents_.reserve(stored.styles.size() + slots.size());
    }

    bool HasStyles() const { return !records_.empty(); }

    void Load() {
        const bool namesAreStyles = stored_.version >= FirstVersionWithNamedLinks;
        // The stored ids, and the built-in styles that were not stored, which take free ids.
        table_.ReserveIds(records_.size() + slots_.size());
        EnterBuiltInStyles();
        if (namesAreStyles)
            EnterNamedStyles();
        else
            EnterTemplates();
        EnterAncestors();
        EnterRemainingSlots();
        LinkParents();
        if (namesAreStyles)
            LinkNamedParents();
        else
            NameTemplates();
    }

private:
    const StyleReference* ReferenceTo(const StyleSlot& slot) const {
        const auto found = references_.find({slot.pseudoId, slot.split, slot.column});
        return found == references_.end() ? nullptr : found->second;
    }

    bool HasRecord(int id) const { return id >= 0 && static_cast<std::size_t>(id) < records_.size() && records_[id]; }
    bool IsUnclaimed(int id) const { return HasRecord(id) && !table_.Find(id); }

    void Enter(GridStyle& style, int id) {
        StyleBlobRecord record = *records_[id];
        if (record.mask & style_mask::ForePicture) record.forePicture = pictures_.FindByHandle(record.forePictureId);
        if (record.mask & style_mask::BackPicture) record.backPicture = pictures_.FindByHandle(record.backPictureId);
        table_.AddFromRecord(style, record);
        parents_.push_back({&style, record.parent});
    }

    std::unique_ptr<GridStyle> MakeStyle(int id) {
        auto style = std::make_unique<GridStyle>();
        Enter(*style, id);
        return style;
    }

    void EnterBuiltInStyles() {
        for (const StyleSlot& slot : slots_) {
            const StyleReference* reference = ReferenceTo(slot);
            if (reference && IsUnclaimed(reference->styleId)) Enter(*slot.style, reference->styleId);
        }
    }

    void EnterNamedStyles() {
        table_.Named().Reserve(stored_.names.size());
        int index = NamedStyleTable::FirstEntry;
        for (const auto& [name, id] : stored_.names) {
            if (!name.empty() && IsUnclaimed(id) && !table_.Named().FindNamed(name)) {
                table_.Named().RegisterNamed(index, name, MakeStyle(id));
            }
            ++index;
        }
    }

    void EnterTemplates() {
        for (const auto& [name, id] : stored_.names) {
            if (!name.empty() && IsUnclaimed(id)) table_.Adopt(MakeStyle(id));
        }
    }

    void EnterAncestors() {
        for (std::size_t next = 0; next < parents_.size(); ++next) {
            if (const int id = parents_[next].parentId; IsUnclaimed(id)) table_.Adopt(MakeStyle(id));
        }
        // From here on new styles take free ids, and a missing parent must not come to mean one of them.
        for (ParentLink& link : parents_) {
            if (!table_.Find(link.parentId)) link.parentId = NoStyleLink;
        }
    }

    /// Built-in styles that were not stored get their defaults; those that were stored as one get a copy each.
    void EnterRemainingSlots() {
        std::vector<const StyleSlot*> entered;
        for (const StyleSlot& slot : slots_) {
            if (slot.style->Id() == NoStyleLink) {
                table_.Add(*slot.style, nullptr);
                if (const StyleReference* reference = ReferenceTo(slot)) {
                    slot.style->CopyAttributes(*table_.Find(reference->styleId), false, false);
                } else {
                    SetDefaultAttributes(*slot.style, slot.pseudoId);
                }
                if (slot.usualParent) entered.push_back(&slot);
            }
            if (slot.pseudoId == style_id::Root) table_.SetRoot(*slot.style);
        }
        // A usual parent may come later among the slots, so its id is read only once every slot has one.
        for (const StyleSlot* slot : entered) parents_.push_back({slot->style, slot->usualParent->Id()});
    }

    void LinkParents() {
        for (const auto& [style, parentId] : parents_) {
            if (!style->SetParent(parentId)) style->SetParent(table_.Root()->Id());
        }
    }

    void LinkNamedParents() {
        for (const StyleSlot& slot : slots_) {
            if (const StyleReference* reference = ReferenceTo(slot)) slot.style->SetNamedIndex(reference->namedIndex);
        }
    }

    /// In old blocks a name stands for an ordinary style, whose attributes move to a new named style. The first name
    /// is the normal style's; the others go under it, as a named style right under the root would give them nothing.
    void NameTemplates() {
        const GridStyle* first = nullptr;
        for (const auto& [name, id] : stored_.names) {
            GridStyle* model = HasRecord(id) ? table_.Find(id) : nullptr;
            if (!model || model == table_.Root()) continue;
            GridStyle* style = table_.Named().CreateFromTemplate(name, *model, true);
            if (!style) continue;
            style->SetParent(first ? first->Id() : model->ParentId());
            if (!first) first = style;
        }
    }

    struct ParentLink {
        GridStyle* style;
        int parentId;
    };

    StyleTable& table_;
    const StyleSlots& slots_;
    const StoredStyles& stored_;
    PictureCache pictures_;
    /// By id; null where no record has the id.
    std::vector<const StyleBlobRecord*> records_;
    std::map<SlotAddress, const StyleReference*> references_;
    std::vector<ParentLink> parents_;
};

/// The built-in styles that records of the oldest block address, by pseudo id, split and column. A record names a
/// split and a column for every style, and a slot whose split or column is 0 answers to any; of several that answer,
/// the one that comes first among the slots is taken.
class LegacySlots {
public:
    explicit LegacySlots(const StyleSlots& slots) {
        for (std::size_t position = 0; position < slots.size(); ++position) {
            const StyleSlot& slot = slots[position];
            positions_.try_emplace({slot.pseudoId, slot.split, slot.column}, position);
        }
    }

    GridStyle* Find(const StyleSlots& slots, const LegacyStyle& record) const {
        const int split = std::max(record.split, 1);
        std::size_t first = slots.size();
        for (const SlotAddress& address :
             {SlotAddress{record.id, split, record.column}, SlotAddress{record.id, split, 0},
              SlotAddress{record.id, 0, record.column}, SlotAddress{record.id, 0, 0}}) {
            if (const auto found = positions_.find(address); found != positions_.end())
                first = std::min(first, found->second);
        }
        return first < slots.size() ? slots[first].style : nullptr;
    }

private:
    std::map<SlotAddress, std::size_t> positions_;
};

}  // namespace

bool ApplyStoredStyles(StyleTable& table, const StyleSlots& slots, const StoredStyles& stored) {
    StyleLoader loader{table, slots, stored};
    if (!loader.HasStyles()) return false;
    table.Clear();
    loader.Load();
    AddLateStyles(table.Named(), slots);
    return true;
}

void ApplyLegacyStyles(StyleTable& table, const StyleSlots& slots, const std::vector<LegacyStyle>& records) {
    NamedStyleTable& named = table.Named();
    named.Reserve(records.size());
    const LegacySlots builtIn{slots};
    std::vector<std::pair<GridStyle*, std::size_t>> parentRecords;
    for (const LegacyStyle& record : records) {
        const bool isNamed = record.id > style_id::Root;
        GridStyle* style = isNamed ? named.FindNamed(record.name) : builtIn.Find(slots, record);
        if (!style && isNamed) {
            style = named.CreateUnderNormal(record.name);
            if (style) parentRecords.emplace_back(style, record.parentRecord);
        }
        if (style) style->SetFromRecord(record);
    }
    for (const auto& [style, index] : parentRecords) {
        const GridStyle* parent = index < records.size() ? named.FindNamed(records[index].name) : nullptr;
        if (parent) style->SetParent(parent->Id());
    }
    AddLateStyles(named, slots);
}

}  // namespace vtl
