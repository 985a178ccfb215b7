#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

/// Payloads by key, sorted in byte order. A payload stays where it is until the dictionary is cleared.
template <class Payload>
class StringDictionary {
public:
    /// Null when the key is already present. With a `minimumAbbreviation` above 0, `Find` also takes a prefix of the
    /// key that has at least so many characters.
    Payload* Add(std::string_view key, Payload payload = {}, std::size_t minimumAbbreviation = 0) {
        const auto next = FirstNotBefore(key);
        if (next != entries_.end() && (*next)->key == key) return nullptr;
        auto entry = std::make_unique<Entry>(Entry{std::string{key}, minimumAbbreviation, std::move(payload)});
        return &(*entries_.insert(next, std::move(entry)))->payload;
    }

    /// The payload of this key, or of the next key in order when this is a permitted abbreviation of it; else null.
    [[nodiscard]] Payload* Find(std::string_view key) const {
        const auto next = FirstNotBefore(key);
        return next != entries_.end() && (*next)->AnswersTo(key) ? &(*next)->payload : nullptr;
    }

    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    /// By sorted position; null and the empty text past the end.
    [[nodiscard]] Payload* GetAt(std::size_t index) const {
        return index < Count() ? &entries_[index]->payload : nullptr;
    }
    [[nodiscard]] const char* KeyAt(std::size_t index) const {
        return index < Count() ? entries_[index]->key.c_str() : "";
    }

    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::string key;
        std::size_t minimumAbbreviation;
        Payload payload;

        [[nodiscard]] bool AnswersTo(std::string_view name) const {
            const bool longEnough = minimumAbbreviation > 0 && name.size() >= minimumAbbreviation;
            return longEnough ? key.starts_with(name) : key == name;
        }
    };

    [[nodiscard]] auto FirstNotBefore(std::string_view key) const {
        return std::ranges::partition_point(entries_, [key](const auto& entry) { return entry->key < key; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace vtl
