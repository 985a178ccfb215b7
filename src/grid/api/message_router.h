#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "grid/api/message.h"

namespace vtl {

/// What the handler of a message without a result may return to say whether the message ends with it.
enum class Handling { Done, PassOn };

/// A table of typed message handlers for one class of receiver; build it once and share it.
///
/// A handler is a callable or a member function. It takes the receiver and then the parameters that the message
/// carries, without the `Unused` and `Selector` ones, and returns the message's result. To leave a message to the next
/// in line it returns an empty `std::optional` of the result, or `Handling::PassOn` where there is no result.
///
///     router.On(msg::GetRowCount, [](Grid& grid) { return grid.RowCount(); });
///     router.On(msg::SetColumnCaption, [](Grid& grid, int column, std::string_view text) { ... });
template <class Receiver>
class MessageRouter {
public:
    template <class R, class W, class L, class Handler>
    void On(GridMessage<R(W, L)> message, Handler handler) {
        OnRaw(message.number, [handler](Receiver& receiver, WPARAM wParam, LPARAM lParam) {
            return Handle<R, W, L>(handler, receiver, static_cast<LPARAM>(wParam), lParam);
        });
    }

    using RawHandler = std::function<std::optional<LRESULT>(Receiver&, WPARAM, LPARAM)>;

    /// Adds the handler of an untyped message, such as one of the system's own.
    void OnRaw(UINT message, RawHandler handler) { handlers_.emplace(message, std::move(handler)); }

    bool Handles(UINT message) const { return handlers_.contains(message); }

    /// The answer of the first handler that takes the message; empty when none does.
    std::optional<LRESULT> Route(Receiver& receiver, UINT message, WPARAM wParam, LPARAM lParam) const {
        for (auto [entry, end] = handlers_.equal_range(message); entry != end; ++entry) {
            if (const auto answer = entry->second(receiver, wParam, lParam)) return answer;
        }
        return std::nullopt;
    }

private:
    template <class W, class L, class Handler>
    static auto Call(const Handler& handler, Receiver& receiver, LPARAM first, LPARAM second) {
        if constexpr (wire::Implicit<W> && wire::Implicit<L>) {
            return std::invoke(handler, receiver);
        } else if constexpr (wire::Implicit<W>) {
            return std::invoke(handler, receiver, wire::Decode<L>(second));
        } else if constexpr (wire::Implicit<L>) {
            return std::invoke(handler, receiver, wire::Decode<W>(first));
        } else {
            return std::invoke(handler, receiver, wire::Decode<W>(first), wire::Decode<L>(second));
        }
    }

    template <class R, class W, class L>
    static std::optional<LRESULT> Answer(R result, LPARAM first, LPARAM second) {
        if constexpr (wire::ByAddress<R>) {
            if (const LPARAM slot = wire::ResultSlot<W, L>(first, second)) wire::Decode<R&>(slot) = std::move(result);
            return 0;
        } else {
            return wire::Encode<R>(result);
        }
    }

    template <class R, class W, class L, class Handler>
    static std::optional<LRESULT> Handle(const Handler& handler, Receiver& receiver, LPARAM first, LPARAM second) {
        if (!wire::Fits<W>(first) || !wire::Fits<L>(second)) return std::nullopt;
        if constexpr (wire::ByAddress<R>) {
            // A null place drops the answer; a word that cannot be an address is refused before anything runs.
            const LPARAM slot = wire::ResultSlot<W, L>(first, second);
            if (slot != 0 && !wire::CanBeAddress(slot)) return std::nullopt;
        }
        if constexpr (wire::CarriesAddress<R, W, L>) {
            if (MessageOrigin::IsForeign()) return std::nullopt;
        }
        const auto call = [&] { return Call<W, L>(handler, receiver, first, second); };
        using Returned = decltype(call());
        if constexpr (std::is_same_v<Returned, Handling>) {
            static_assert(std::is_void_v<R>, "return an optional result instead");
            return call() == Handling::Done ? std::optional<LRESULT>{0} : std::nullopt;
        } else if constexpr (std::is_void_v<R>) {
            call();
            return 0;
        } else if constexpr (std::is_same_v<Returned, std::optional<R>>) {
            Returned result = call();
            return result ? Answer<R, W, L>(std::move(*result), first, second) : std::nullopt;
        } else {
            return Answer<R, W, L>(call(), first, second);
        }
    }

    std::multimap<UINT, RawHandler> handlers_;
};

}  // namespace vtl
