#pragma once

#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

#ifdef VTL_CHECKED
/// The checked build fails a module that ends with handles still owned.
void CountOwnedHandles(int change);
#else
inline void CountOwnedHandles(int) {}
#endif

/// Owns a handle that `Close` gives back to the system. A null handle is none.
template <class Handle, auto Close>
class UniqueHandle {
public:
    UniqueHandle() = default;
    /// Takes over `handle`.
    explicit UniqueHandle(Handle handle) : handle_(handle) {
        if (handle_) CountOwnedHandles(+1);
    }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~UniqueHandle() { Clear(); }
    UniqueHandle& operator=(UniqueHandle other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

    void Clear() {
        if (const Handle handle = Detach()) Close(handle);
    }
    [[nodiscard]] Handle Detach() {
        if (handle_) CountOwnedHandles(-1);
        return std::exchange(handle_, {});
    }

private:
    Handle handle_{};
};

namespace detail {

// An imported function's address is no constant, so each one is wrapped.
inline void CloseWindowHandle(HWND window) { DestroyWindow(window); }
inline void CloseMenu(HMENU menu) { DestroyMenu(menu); }
inline void CloseIcon(HICON icon) { DestroyIcon(icon); }
inline void CloseLibrary(HMODULE module) { FreeLibrary(module); }
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void CloseKernelObject(HANDLE object) { CloseHandle(object); }

}  // namespace detail

using OwnedWindow = UniqueHandle<HWND, detail::CloseWindowHandle>;
using OwnedMenu = UniqueHandle<HMENU, detail::CloseMenu>;
using OwnedIcon = UniqueHandle<HICON, detail::CloseIcon>;
using OwnedLibrary = UniqueHandle<HMODULE, detail::CloseLibrary>;
using OwnedKey = UniqueHandle<HKEY, detail::CloseKey>;
using OwnedFile = UniqueHandle<HANDLE, detail::CloseKernelObject>;

/// Takes over what CreateFile answered, whose failure is not null.
inline OwnedFile AdoptFile(HANDLE file) { return OwnedFile(file == INVALID_HANDLE_VALUE ? nullptr : file); }

}  // namespace vtl
