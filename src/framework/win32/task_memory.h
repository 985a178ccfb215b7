#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// Memory from the COM task allocator; null when there is none to be had.
inline void* TaskMemAlloc(size_t size) { return CoTaskMemAlloc(size); }
inline void TaskMemFree(void* memory) { CoTaskMemFree(memory); }

/// Owns an array of plain elements in task memory, as COM methods hand them to their callers.
template <class Element>
class TaskMemory {
public:
    TaskMemory() = default;
    /// Takes over `memory`.
    explicit TaskMemory(Element* memory) : memory_(memory) {}
    TaskMemory(TaskMemory&& other) noexcept : memory_(other.Detach()) {}
    ~TaskMemory() { TaskMemFree(memory_); }
    TaskMemory& operator=(TaskMemory other) noexcept {
        std::swap(memory_, other.memory_);
        return *this;
    }

    /// Zeroed elements. Running out of memory throws std::bad_alloc.
    [[nodiscard]] static TaskMemory Allocate(size_t count) {
        void* memory = count <= SIZE_MAX / sizeof(Element) ? TaskMemAlloc(count * sizeof(Element)) : nullptr;
        if (!memory) throw std::bad_alloc();
        return TaskMemory(static_cast<Element*>(std::memset(memory, 0, count * sizeof(Element))));
    }

    Element* Get() const { return memory_; }
    Element& operator[](size_t index) const { return memory_[index]; }
    explicit operator bool() const { return memory_ != nullptr; }
    [[nodiscard]] Element* Detach() { return std::exchange(memory_, nullptr); }
    /// Frees the memory and gives the pointer's address, for an out argument.
    Element** Put() {
        *this = {};
        return &memory_;
    }

private:
    Element* memory_ = nullptr;
};

}  // namespace vtl
