#pragma once

#include <cstring>
#include <type_traits>

#include "framework/win32/platform.h"

namespace vtl {

/// A small value of each thread, zero until the thread sets it, in a slot of the system's thread storage that the
/// module takes as it loads and gives back as it unloads. The compiler's thread_local takes a slot at a module's first
/// use and never gives it back, and a process has only some thousand: a host that loaded and freed the server again
/// and again would run out, and the next load would end the process.
template <class Value>
class ThreadValue {
    static_assert(sizeof(Value) <= sizeof(void*) && std::is_trivially_copyable_v<Value>);

public:
    ThreadValue() : slot_(TlsAlloc()) {}
    ThreadValue(const ThreadValue&) = delete;
    ThreadValue& operator=(const ThreadValue&) = delete;
    ~ThreadValue() {
        if (Usable()) TlsFree(slot_);
    }

    /// False when the process had no slot left for it; the value is then always zero.
    bool Usable() const { return slot_ != TLS_OUT_OF_INDEXES; }

    Value Get() const {
        // Reading a slot clears the thread's last error, which a caller may be about to read.
        const DWORD lastError = GetLastError();
        void* const stored = Usable() ? TlsGetValue(slot_) : nullptr;
        SetLastError(lastError);
        Value value{};
        std::memcpy(&value, &stored, sizeof value);
        return value;
    }

    /// False when the value could not be kept.
    bool Set(Value value) {
        void* stored = nullptr;
        std::memcpy(&stored, &value, sizeof value);
        return Usable() && TlsSetValue(slot_, stored);
    }

private:
    DWORD slot_;
};

}  // namespace vtl
