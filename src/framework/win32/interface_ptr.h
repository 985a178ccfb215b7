#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// Holds one reference to anything that has AddRef and Release.
template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    InterfacePtr(std::nullptr_t) {}
    /// Adds a reference; `Adopt` takes over the caller's.
    explicit InterfacePtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    InterfacePtr(const InterfacePtr& other) : InterfacePtr(other.object_) {}
    InterfacePtr(InterfacePtr&& other) noexcept : object_(other.Detach()) {}
    template <class U>
    requires std::convertible_to<U*, T*> InterfacePtr(InterfacePtr<U> other) : object_(other.Detach()) {}
    ~InterfacePtr() { Clear(); }

    /// The old object is released last, so its destructor already sees the new one.
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    [[nodiscard]] static InterfacePtr Adopt(T* object) {
        InterfacePtr adopted;
        adopted.object_ = object;
        return adopted;
    }

    void Assign(T* object) { *this = InterfacePtr(object); }
    void Clear() {
        if (T* object = Detach()) object->Release();
    }
    [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

    /// Empties the pointer and gives its address, for an out argument.
    T** Put() {
        Clear();
        return &object_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    IUnknown** PutUnknown() { return reinterpret_cast<IUnknown**>(Put()); }

    /// Hands the caller of a COM method a reference of its own.
    template <class U>
    HRESULT CopyTo(U** out) const {
        if (!out) return E_POINTER;
        *out = InterfacePtr(*this).Detach();
        return S_OK;
    }

    /// Another interface of the object; null when it has none, or when nothing is held.
    template <class U>
    [[nodiscard]] InterfacePtr<U> As(REFIID iid = __uuidof(U)) const {
        InterfacePtr<U> other;
        void* found = nullptr;
        if (object_ && SUCCEEDED(object_->QueryInterface(iid, &found))) *other.PutVoid() = found;
        return other;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const InterfacePtr&) const = default;

private:
    T* object_ = nullptr;
};

/// An interface of an object that may be null or may not have it.
template <class Interface>
[[nodiscard]] InterfacePtr<Interface> Query(IUnknown* object, REFIID iid = __uuidof(Interface)) {
    return InterfacePtr<IUnknown>(object).As<Interface>(iid);
}

/// The same for a caller that reports the object's own failure.
template <class Interface>
[[nodiscard]] HRESULT QueryInto(IUnknown& object, InterfacePtr<Interface>& out) {
    void* found = nullptr;
    const HRESULT result = object.QueryInterface(__uuidof(Interface), &found);
    if (FAILED(result)) return result;
    out = InterfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
    return out ? S_OK : E_NOINTERFACE;
}

}  // namespace vtl
