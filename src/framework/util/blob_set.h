#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "framework/util/blob.h"

namespace vtl {

/// Distinct blobs in the order in which they were added, found by hash. Tags are kept but not compared.
class BlobSet {
    /// Each blob has a serial number that rises with its position, so that a removal renumbers nothing.
    using Serials = std::unordered_map<Blob, std::uint64_t>;
    using Order = std::deque<const Serials::value_type*>;

public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Blob;

        Iterator() = default;
        explicit Iterator(Order::const_iterator position) : position_{position} {}

        const Blob& operator*() const { return (*position_)->first; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        Iterator operator++(int) { return Iterator{position_++}; }
        bool operator==(const Iterator&) const = default;

    private:
        Order::const_iterator position_;
    };

    BlobSet() = default;
    BlobSet(const BlobSet& other);
    BlobSet(BlobSet&&) = default;
    BlobSet& operator=(const BlobSet& other) { return *this = BlobSet{other}; }
    BlobSet& operator=(BlobSet&&) = default;

    [[nodiscard]] std::size_t Count() const { return order_.size(); }
    [[nodiscard]] bool IsEmpty() const { return order_.empty(); }
    /// The index must be below `Count`. A member stays where it is until it is removed.
    [[nodiscard]] const Blob& operator[](std::size_t index) const { return order_[index]->first; }
    [[nodiscard]] Iterator begin() const { return Iterator{order_.begin()}; }
    [[nodiscard]] Iterator end() const { return Iterator{order_.end()}; }

    [[nodiscard]] bool Contains(const Blob& blob) const { return serials_.contains(blob); }
    /// The index of the member with these bytes, or -1.
    [[nodiscard]] int Find(const Blob& blob) const;
    [[nodiscard]] int Find(const void* bytes, std::size_t length) const { return Find(Blob{bytes, length}); }

    /// Appends a copy; false when an equal member is present.
    bool AddUnique(const Blob& blob);
    /// Later members move down. False when there is no such member.
    bool RemoveAt(std::size_t index);
    bool Remove(const Blob& blob);
    void Clear() { *this = BlobSet{}; }

private:
    Serials serials_;
    Order order_;
};

}  // namespace vtl
