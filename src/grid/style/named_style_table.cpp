/*
 * Gives each named style an entry index and finds it by name through a hash of those indexes,
 * probed bucket by bucket. A new style passes from CreateNamed, which puts it under the root, to
 * RegisterNamed, which stores it and links it to its own index. The entries, the used and free
 * indexes and the buckets describe one set, so they change together. Unindex reads the name out of
 * the entry, so it has to run before the entry is overwritten or cleared.
 */
#include "grid/style/named_style_table.h"

#include <algorithm>
#include <utility>

#include "grid/style/style_table.h"
#include "grid/style/style_values.h"

namespace vtl {

static_assert(NamedStyleTable::FirstEntry > 0, "an empty bucket holds 0");

NamedStyleTable::NamedStyleTable(StyleTable& styles)
    : styles_(styles), entries_(FirstEntry), buckets_(LeastBuckets, 0) {}

GridStyle* NamedStyleTable::FindNamed(std::string_view name) const {
    const int index = buckets_[BucketOf(name)];
    return index ? entries_[index].style.get() : nullptr;
}

std::size_t NamedStyleTable::BucketOf(std::string_view name) const {
    const std::size_t mask = buckets_.size() - 1;
    // The search ends only at a match or an empty bucket; FitBuckets keeps at least half of the
    // buckets empty, so one is reached. The mask wraps the probe from the last bucket to the
    // first.
    for (std::size_t at = HashStyleName(name) & mask;; at = (at + 1) & mask) {
        const int index = buckets_[at];
        if (!index || SameStyleName(entries_[index].name, name)) return at;
    }
}

void NamedStyleTable::Index(int index) {
    // Grown before the bucket is looked up, as a rebuild replaces the buckets and would leave the
    // reference dangling.
    FitBuckets(indexed_ + 1);
    int& bucket = buckets_[BucketOf(entries_[index].name)];
    if (!bucket) ++indexed_;
    bucket = index;
}

void NamedStyleTable::Unindex(int index) {
    std::size_t hole = BucketOf(entries_[index].name);
    if (buckets_[hole] != index) return;
    buckets_[hole] = 0;
    --indexed_;
    // A name that follows the hole moves into it unless it would then come before its own bucket, where a search
    // for it starts, so that no search stops at the hole short of the name.
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; buckets_[next]; next = (next + 1) & mask) {
        const std::size_t home = HashStyleName(entries_[buckets_[next]].name) & mask;
        // With 16 buckets, a hole at 14 and a name at 1, a home of 15 gives 2 < 3 and the name
        // stays; a home of 14 gives 3 < 3, which is false, and it moves.
        if (((next - home) & mask) < ((next - hole) & mask)) continue;
        buckets_[hole] = std::exchange(buckets_[next], 0);
        hole = next;
    }
}

void NamedStyleTable::FitBuckets(std::size_t names) {
    // Doubling keeps the size a power of two, which the mask needs: 8 names fit 16 buckets, 9 need
    // 32.
    std::size_t size = buckets_.size();
    while (size < 2 * names) size *= 2;
    if (size == buckets_.size()) return;
    const std::vector<int> old = std::exchange(buckets_, std::vector<int>(size, 0));
    for (const int index : old) {
        if (index) buckets_[BucketOf(entries_[index].name)] = index;
    }
}

GridStyle* NamedStyleTable::GetNamedStyle(int index) const {
    return index >= FirstEntry && index < EntryCount() ? entries_[index].style.get() : nullptr;
}

std::string_view NamedStyleTable::GetName(int index) const {
    return GetNamedStyle(index) ? entries_[index].name : std::string_view{};
}

GridStyle* NamedStyleTable::CreateNamed(std::string_view name) {
    name = CutStyleName(name);
    if (name.empty() || FindNamed(name)) return nullptr;

    const int index = free_.empty() ? EntryCount() : *free_.begin();
    auto style = std::make_unique<GridStyle>();
    styles_.Add(*style, styles_.Root());
    RegisterNamed(index, name, std::move(style));
    return GetNamedStyle(index);
}

GridStyle* NamedStyleTable::CreateFromTemplate(std::string_view name, GridStyle& model, bool takeAttributes) {
    GridStyle* style = CreateNamed(name);
    if (!style) return nullptr;
    model.SetNamedIndex(style->NamedIndex());
    if (takeAttributes) {
        style->CopyAttributes(model, false, false);
        model.ResetAttributes();
    }
    return style;
}

GridStyle* NamedStyleTable::CreateUnderNormal(std::string_view name) {
    // Looked up before the creation, so that a new "Normal" finds none and stays under the root.
    const GridStyle* normal = FindNamed(NormalStyleName);
    GridStyle* style = CreateNamed(name);
    if (style && normal) style->SetParent(normal->Id());
    return style;
}

void NamedStyleTable::RegisterNamed(int index, std::string_view name, std::unique_ptr<GridStyle> style) {
    // Entries jumped over become free: with a count of 3, index 6 frees 3, 4 and 5 and makes the
    // count 7.
    for (int skipped = EntryCount(); skipped < index; ++skipped) free_.insert(free_.end(), skipped);
    if (index >= EntryCount()) {
        entries_.resize(index + 1);
    } else if (!entries_[index].style) {
        free_.erase(index);
    }
    Entry& entry = entries_[index];
    if (entry.style) {
        Unindex(index);
    } else {
        used_.insert(std::ranges::lower_bound(used_, index), index);
    }
    entry = {std::string{name}, std::move(style)};
    Index(index);
    entry.style->SetNamedIndex(index);
}

void NamedStyleTable::RemoveEntry(int index) {
    if (!GetNamedStyle(index)) return;
    Unindex(index);
    entries_[index] = {};
    used_.erase(std::ranges::lower_bound(used_, index));
    free_.insert(index);
}

void NamedStyleTable::FreeAll() {
    entries_.resize(FirstEntry);
    used_.clear();
    buckets_.assign(LeastBuckets, 0);
    indexed_ = 0;
    free_.clear();
}

void NamedStyleTable::Reserve(std::size_t entries) {
    entries_.reserve(entries_.size() + entries);
    used_.reserve(used_.size() + entries);
    FitBuckets(indexed_ + entries);
}

int NamedStyleTable::OrdinalOfStyle(int styleId) const {
    const GridStyle* style = styles_.Find(styleId);
    const int index = style ? style->NamedIndex() : NoStyleLink;
    // A style may carry the index of its named parent, so only the style that the entry itself
    // holds counts as named. The null test is needed because a missing style equals the null of an
    // unknown entry.
    if (GetNamedStyle(index) != style || !style) return -1;
    return static_cast<int>(std::ranges::lower_bound(used_, index) - used_.begin());
}

GridStyle* NamedStyleTable::StyleOfOrdinal(int ordinal) const {
    if (ordinal < 0 || ordinal >= CountNamed()) return nullptr;
    return entries_[used_[ordinal]].style.get();
}

}  // namespace vtl
