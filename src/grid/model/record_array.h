#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vtl {

/// The link of a record that is linked to no other.
inline constexpr int NoLink = -1;

/// How many of the places, which are in ascending order, are `place` or lower.
inline int CountUpTo(std::span<const int> places, int place) {
    return static_cast<int>(std::ranges::upper_bound(places, place) - places.begin());
}

/// Records numbered from 1, whose links to one another stay true as records come, go and change places.
///
/// A record has a field `int link`, to be changed through SetLink only, and keeps its address for life. While the
/// alternate numbering is on, indexes count the records without a link; links, and the functions named "Full", always
/// count all. An index out of range changes nothing.
template <typename Record>
class RecordArray {
public:
    int GetCount() const { return alternateOn_ ? static_cast<int>(unlinked_.size()) : GetFullCount(); }
    int GetFullCount() const { return static_cast<int>(records_.size()); }
    bool Contains(int index) const { return index >= 1 && index <= GetCount(); }

    /// The same record's index in the full numbering; 0 when out of range.
    int FullIndex(int index) const {
        if (!Contains(index)) return 0;
        return alternateOn_ ? unlinked_[index - 1] : index;
    }

    /// Null when out of range.
    Record* GetAt(int index) const { return GetFullAt(FullIndex(index)); }
    Record* GetFullAt(int fullIndex) const {
        return fullIndex >= 1 && fullIndex <= GetFullCount() ? records_[fullIndex - 1].get() : nullptr;
    }

    /// Makes a record from the arguments. An index out of range, such as 0, appends it.
    template <typename... Arguments>
    Record& InsertAt(int index, Arguments&&... arguments) {
        const int place = Contains(index) ? FullIndex(index) : GetFullCount() + 1;
        // The list of unlinked records always has room for all of them, so that listing them never runs out of memory:
        // not halfway through an insertion, nor when the alternate numbering comes back at the end of a scope.
        // It grows as `records_` does, by doubling: room for one more each time would copy it at every insertion.
        if (unlinked_.capacity() < records_.size() + 1)
            unlinked_.reserve(std::max(records_.size() + 1, 2 * unlinked_.capacity()));
        auto record = std::make_unique<Record>(std::forward<Arguments>(arguments)...);
        Record& inserted = **records_.insert(records_.begin() + (place - 1), std::move(record));
        RenumberLinks([place](int link) { return link >= place ? link + 1 : link; });
        ShiftUnlinked(place, +1);
        if (inserted.link == NoLink) ListAsUnlinked(place);
        return inserted;
    }

    /// Makes room for `count` more records, so that `InsertFull` of as many cannot fail.
    void Reserve(int count) {
        const size_t room = records_.size() + static_cast<size_t>(std::max(count, 0));
        // By doubling, as a vector grows: room for just a few more each time would copy the records at every insertion.
        const auto grow = [room](auto& list) {
            if (list.capacity() < room) list.reserve(std::max(room, 2 * list.capacity()));
        };
        grow(records_);
        grow(unlinked_);
    }

    /// Puts each record, which has no link, before the one at the full index beside it: the indexes of the records as
    /// they are, in ascending order, where one past the last appends. One pass for all of them, in the room that
    /// `Reserve` made.
    void InsertFull(std::span<const int> places, std::span<std::unique_ptr<Record>> added) {
        const int count = GetFullCount();
        Reserve(static_cast<int>(added.size()));
        // A link moves on by the records that go before its target.
        RenumberLinks([places](int link) { return link >= 1 ? link + CountUpTo(places, link) : link; });
        // From the end, each record moves once.
        size_t from = records_.size();
        records_.resize(records_.size() + added.size());
        size_t to = records_.size();
        for (size_t next = added.size(); next > 0; --next) {
            const auto before = static_cast<size_t>(std::clamp(places[next - 1], 1, count + 1) - 1);
            while (from > before) records_[--to] = std::move(records_[--from]);
            records_[--to] = std::move(added[next - 1]);
        }
        ListUnlinked();
    }

    /// Records that were linked to it lose their link.
    void RemoveAt(int index) { Extract(index); }

    /// Removes a record without destroying it; null when out of range.
    std::unique_ptr<Record> Extract(int index) { return ExtractFull(FullIndex(index)); }
    std::unique_ptr<Record> ExtractFull(int place) {
        if (place < 1 || place > GetFullCount()) return nullptr;
        auto removed = std::move(records_[place - 1]);
        records_.erase(records_.begin() + (place - 1));
        bool unlinkedAny = false;
        RenumberLinks([place, &unlinkedAny](int link) {
            if (link != place) return link > place ? link - 1 : link;
            unlinkedAny = true;
            return NoLink;
        });
        if (unlinkedAny) {
            ListUnlinked();
        } else {
            if (removed->link == NoLink) UnlistUnlinked(place);
            ShiftUnlinked(place, -1);
        }
        return removed;
    }

    /// Removes the records at these full indexes, which are in ascending order, in one pass, and answers them. Records
    /// that were linked to one of them lose their link.
    std::vector<std::unique_ptr<Record>> ExtractFull(std::span<const int> places) {
        std::vector<std::unique_ptr<Record>> removed;
        removed.reserve(places.size());
        RenumberLinks([places](int link) {
            if (link < 1) return link;
            const auto at = std::ranges::lower_bound(places, link);
            return at != places.end() && *at == link ? NoLink : link - static_cast<int>(at - places.begin());
        });
        size_t kept = 0;
        auto next = places.begin();
        for (size_t index = 0; index < records_.size(); ++index) {
            if (next != places.end() && *next == static_cast<int>(index) + 1) {
                removed.push_back(std::move(records_[index]));
                ++next;
            } else {
                records_[kept++] = std::move(records_[index]);
            }
        }
        records_.resize(kept);
        ListUnlinked();
        return removed;
    }

    void Swap(int first, int second) {
        const int a = FullIndex(first);
        const int b = FullIndex(second);
        if (a == 0 || b == 0) return;
        const bool firstWasLinked = records_[a - 1]->link != NoLink;
        const bool secondWasLinked = records_[b - 1]->link != NoLink;
        std::swap(records_[a - 1], records_[b - 1]);
        RenumberLinks([a, b](int link) { return link == a ? b : link == b ? a : link; });
        Relist(a, firstWasLinked);
        Relist(b, secondWasLinked);
    }

    void RemoveAll() {
        auto removed = ExtractAll();
        while (!removed.empty()) removed.pop_back();
    }

    std::vector<std::unique_ptr<Record>> ExtractAll() {
        unlinked_.clear();
        hasLinks_ = false;
        return std::exchange(records_, {});
    }

    int GetLink(int index) const { return Contains(index) ? GetAt(index)->link : NoLink; }
    void SetLink(int index, int link) {
        if (!Contains(index)) return;
        const int place = FullIndex(index);
        const bool wasLinked = GetFullAt(place)->link != NoLink;
        GetFullAt(place)->link = link;
        hasLinks_ = hasLinks_ || link >= 1;
        Relist(place, wasLinked);
    }

    bool IsAlternate() const { return alternateOn_; }
    void SetAlternate(bool on) {
        alternateOn_ = on;
        ListUnlinked();
    }

private:
    // The list of unlinked records is kept up to date as records come and go, since a full listing at every change
    // would make a long run of insertions quadratic.

    template <typename NewLink>
    void RenumberLinks(NewLink newLink) {
        if (!hasLinks_) return;
        for (const auto& record : records_) record->link = newLink(record->link);
    }

    void ListUnlinked() {
        unlinked_.clear();
        if (!alternateOn_) return;
        for (int index = 1; index <= GetFullCount(); ++index) {
            if (records_[index - 1]->link == NoLink) unlinked_.push_back(index);
        }
    }

    /// Moves the listed places from `place` on by `by`.
    void ShiftUnlinked(int place, int by) {
        if (!alternateOn_) return;
        for (auto at = std::lower_bound(unlinked_.begin(), unlinked_.end(), place); at != unlinked_.end(); ++at)
            *at += by;
    }

    void ListAsUnlinked(int place) {
        if (alternateOn_) unlinked_.insert(std::lower_bound(unlinked_.begin(), unlinked_.end(), place), place);
    }

    void UnlistUnlinked(int place) {
        const auto at = std::lower_bound(unlinked_.begin(), unlinked_.end(), place);
        if (at != unlinked_.end() && *at == place) unlinked_.erase(at);
    }

    /// Follows a change of the record at `place` from linked or not to what it is now.
    void Relist(int place, bool wasLinked) {
        const bool linked = records_[place - 1]->link != NoLink;
        if (!alternateOn_ || linked == wasLinked) return;
        if (linked) {
            UnlistUnlinked(place);
        } else {
            ListAsUnlinked(place);
        }
    }

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<int> unlinked_;
    bool alternateOn_ = false;
    bool hasLinks_ = false;
};

}  // namespace vtl
