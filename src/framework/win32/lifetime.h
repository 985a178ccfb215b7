#pragma once

#include <memory>

namespace vtl {

/// Tells whether an object has ended since the watch was taken. It does not keep the object alive.
class LifetimeWatch {
public:
    LifetimeWatch() = default;
    [[nodiscard]] bool Destroyed() const { return token_.expired(); }

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::weak_ptr<const void> token) : token_(std::move(token)) {}

    std::weak_ptr<const void> token_;
};

/// A member of any object that may be destroyed during a call which it makes, as by an event handler.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    [[nodiscard]] LifetimeWatch Watch() const { return LifetimeWatch(token_); }
    /// Ends the object for its watchers ahead of its destructor.
    void End() { token_.reset(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace vtl
