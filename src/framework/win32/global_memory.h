#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// Locks a block of global memory for a scope. A null or unusable handle has no bytes.
class GlobalView {
public:
    explicit GlobalView(HGLOBAL handle);
    GlobalView(const GlobalView&) = delete;
    GlobalView& operator=(const GlobalView&) = delete;
    ~GlobalView();

    std::span<std::uint8_t> Bytes() const { return bytes_; }

private:
    HGLOBAL handle_;
    std::span<std::uint8_t> bytes_;
};

/// Owns a moveable block of global memory. Running out of memory throws std::bad_alloc.
class GlobalMemory {
public:
    GlobalMemory() = default;
    /// A zeroed block.
    explicit GlobalMemory(size_t size);
    explicit GlobalMemory(std::span<const std::uint8_t> bytes);
    GlobalMemory(GlobalMemory&& other) noexcept : handle_(other.Detach()) {}
    ~GlobalMemory() {
        if (handle_) GlobalFree(handle_);
    }
    GlobalMemory& operator=(GlobalMemory other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    [[nodiscard]] static GlobalMemory Adopt(HGLOBAL handle);

    HGLOBAL Get() const { return handle_; }
    [[nodiscard]] HGLOBAL Detach() { return std::exchange(handle_, nullptr); }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HGLOBAL handle_ = nullptr;
};

}  // namespace vtl
