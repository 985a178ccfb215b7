#pragma once

#include <algorithm>
#include <concepts>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace vtl {

/// A growable array of pointers, any of which may be null. It does not own what they point to; `OwningPtrArray` does.
/// An index that names no slot reads as null and removes nothing.
template <class T, class Slot = T*>
class PtrArray {
    static constexpr bool Owning = !std::is_pointer_v<Slot>;

public:
    [[nodiscard]] int Count() const { return static_cast<int>(slots_.size()); }
    [[nodiscard]] bool IsEmpty() const { return slots_.empty(); }
    [[nodiscard]] T* operator[](int index) const { return Has(index) ? std::to_address(slots_[index]) : nullptr; }
    [[nodiscard]] auto begin() const { return slots_.begin(); }
    [[nodiscard]] auto end() const { return slots_.end(); }

    void Append(Slot element) { slots_.push_back(std::move(element)); }

    /// Past the end, the slots that are skipped become null. A negative index is refused.
    bool SetAtGrow(int index, Slot element) {
        if (index < 0) return false;
        if (index >= Count()) slots_.resize(static_cast<std::size_t>(index) + 1);
        slots_[index] = std::move(element);
        return true;
    }

    /// Past the end, appends. A negative index is refused.
    bool InsertAt(int index, Slot element) {
        if (index < 0) return false;
        slots_.insert(slots_.begin() + std::min(index, Count()), std::move(element));
        return true;
    }

    /// Closes the gap and answers what the slot held.
    Slot RemoveAt(int index) {
        if (!Has(index)) return nullptr;
        Slot element = std::move(slots_[index]);
        slots_.erase(slots_.begin() + index);
        return element;
    }

    /// The array is already empty when owned elements are destroyed.
    void RemoveAll() { std::exchange(slots_, {}); }

    /// -1 when no slot holds the pointer.
    [[nodiscard]] int IndexOf(const T* element) const {
        return FindIf([element](const T* candidate) { return candidate == element; });
    }

    /// -1 when no element is this text, whatever its case.
    [[nodiscard]] int FindStringNoCase(const char* text) const requires std::convertible_to<T*, const char*> {
        return FindIf([text](const char* candidate) { return candidate && text && _stricmp(candidate, text) == 0; });
    }

    /// Destroys the element and leaves its slot null.
    void FreeAt(int index) requires Owning {
        if (Has(index)) slots_[index].reset();
    }

    void FreeAll() requires Owning { RemoveAll(); }

private:
    [[nodiscard]] bool Has(int index) const { return index >= 0 && index < Count(); }

    [[nodiscard]] int FindIf(auto matches) const {
        const auto found =
            std::ranges::find_if(slots_, matches, [](const Slot& slot) { return std::to_address(slot); });
        return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
    }

    std::vector<Slot> slots_;
};

template <class T>
using OwningPtrArray = PtrArray<T, std::unique_ptr<T>>;

}  // namespace vtl
