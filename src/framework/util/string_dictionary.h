#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

/// Payloads by key, sorted in byte order. A payload stays where it is until the dictionary is cleared.
///
/// Adding and finding take a time that grows with the logarithm of the count, so that a dictionary read from a stream
/// of any size is built in proportion to it. Reading by position builds the list of positions once after a change.
template <class Payload>
class StringDictionary {
public:
    /// Null when the key is already present. With a `minimumAbbreviation` above 0, `Find` also takes a prefix of the
    /// key that has at least so many characters.
    Payload* Add(std::string_view key, Payload payload = {}, std::size_t minimumAbbreviation = 0) {
        const auto added = Emplace(key, std::move(payload), minimumAbbreviation);
        return added ? &(*added)->second.payload : nullptr;
    }

    /// The payload of this key, or of the next key in order when this is a permitted abbreviation of it; else null.
    [[nodiscard]] Payload* Find(std::string_view key) const {
        const auto next = entries_.lower_bound(key);
        return next != entries_.end() && next->second.AnswersTo(next->first, key) ? &next->second.payload : nullptr;
    }

    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    /// By sorted position; null and the empty text past the end.
    [[nodiscard]] Payload* GetAt(std::size_t index) const {
        return index < Count() ? &Positions()[index]->second.payload : nullptr;
    }
    [[nodiscard]] const char* KeyAt(std::size_t index) const {
        return index < Count() ? Positions()[index]->first.c_str() : "";
    }

    void Clear() {
        entries_.clear();
        positions_.clear();
    }

private:
    struct Entry {
        std::size_t minimumAbbreviation;
        mutable Payload payload;

        [[nodiscard]] bool AnswersTo(const std::string& key, std::string_view name) const {
            const bool longEnough = minimumAbbreviation > 0 && name.size() >= minimumAbbreviation;
            return longEnough ? key.starts_with(name) : key == name;
        }
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    std::optional<typename Entries::iterator> Emplace(std::string_view key, Payload payload,
                                                      std::size_t minimumAbbreviation) {
        // A stream holds its names in order: each then goes behind the last without a search.
        const bool last = entries_.empty() || std::string_view{entries_.rbegin()->first} < key;
        const auto next = last ? entries_.end() : entries_.lower_bound(key);
        if (next != entries_.end() && next->first == key) return std::nullopt;
        positions_.clear();
        return entries_.emplace_hint(next, std::string{key}, Entry{minimumAbbreviation, std::move(payload)});
    }

    const std::vector<typename Entries::const_iterator>& Positions() const {
        if (positions_.size() != entries_.size()) {
            positions_.clear();
            positions_.reserve(entries_.size());
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) positions_.push_back(entry);
        }
        return positions_;
    }

    Entries entries_;
    mutable std::vector<typename Entries::const_iterator> positions_;
};

}  // namespace vtl
