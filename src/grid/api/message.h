#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/win32/platform.h"

namespace vtl {

/// A message parameter that carries nothing.
struct Unused {};

/// The numbers of the grid's own messages lie between these two.
inline constexpr UINT FirstGridMessage = WM_USER;
inline constexpr UINT LastGridMessage = WM_USER + 585;

/// A wParam of fixed value, which tells apart the messages that share one number.
template <WPARAM Value>
struct Selector {};

/// A wParam that is anything but 0: the reading half of a message whose wParam 0 writes. A sender gives 1.
struct NonZero {};

/// A wParam that is anything but the one value that another message of the same number takes. A sender gives 0.
template <WPARAM Taken>
struct AnyBut {
    static_assert(Taken != 0);
    static constexpr WPARAM taken = Taken;
};

/// A number or a flag of which only the low 16 bits of the parameter count; the high word is the sender's own. The
/// sender and the handler both see a `T`, and a number is sent within 0 to 0xFFFF rather than cut off to its low bits.
template <class T>
struct LowWord {};

/// A text parameter; the sender and the handler both see a `std::string_view`. A program of its own that holds the
/// window's handle gives a NUL-terminated text, or null for the empty one. The typed senders of this process give the
/// address of the view, so a text keeps its exact length. Bytes that may hold a NUL stay a `std::string_view` record.
struct Text {};

/// A record that travels in the word itself, as flag bits or two halves, rather than by address. Specialise it with
/// `static std::uint32_t Pack(const T&)` and `static T Unpack(std::uint32_t)`, beside the message that carries it.
template <class T>
struct BitWord;

/// The halves of a word that carries two 16-bit numbers, as the system's own messages carry a point.
constexpr std::uint32_t PackHalves(int low, int high) {
    return static_cast<std::uint16_t>(low) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16;
}
constexpr int LowHalf(std::uint32_t word) { return static_cast<std::uint16_t>(word); }
constexpr int HighHalf(std::uint32_t word) { return static_cast<std::uint16_t>(word >> 16); }

/// A point travels as x in the low half and y in the high half, each signed. One farther out keeps its side, so that
/// it still hits nothing.
template <>
struct BitWord<POINT> {
    static std::uint32_t Pack(const POINT& point) {
        const auto half = [](LONG value) { return static_cast<int>(std::clamp<LONG>(value, -0x8000, 0x7FFF)); };
        return PackHalves(half(point.x), half(point.y));
    }
    static POINT Unpack(std::uint32_t word) {
        return {static_cast<std::int16_t>(LowHalf(word)), static_cast<std::int16_t>(HighHalf(word))};
    }
};

/// A private message, declared as `GridMessage<Result(WParam, LParam)> Name{number}`.
///
/// Numbers, enumerations, handles and pointers travel in the parameter itself, and so do the records that have a
/// `BitWord`. A `Text` travels as its characters' address. Other records, texts and references travel by address, so
/// they are valid only while the message is handled; a word that cannot be an address is refused. A result that is a
/// record or a text is written through the parameter that the message leaves `Unused`; it is value-initialised when
/// nobody answers.
template <class Signature>
struct GridMessage;

template <class R, class W, class L>
struct GridMessage<R(W, L)> {
    UINT number;
};

/// Where the private message under way on this thread came from.
///
/// Windows copies nothing for private messages, so a record, a text, a callback or a handle that one carries is
/// valid only in its sender's process. A message of that kind that another thread sent, perhaps for another program,
/// is refused: the grid keeps to the thread of its apartment, and this process sends through the targets below, which
/// mark what they send.
class MessageOrigin {
public:
    /// Marks the scope in which this process sends a message; what handles it may trust its parameters.
    class OwnSend {
    public:
        OwnSend(UINT message, WPARAM wParam, LPARAM lParam)
            : sent_{message, wParam, lParam},
              outer_(std::exchange(sending, &sent_)),
              outerForeign_(std::exchange(foreign, false)),
              outerRaw_(std::exchange(raw, false)) {}
        ~OwnSend() {
            sending = outer_;
            foreign = outerForeign_;
            raw = outerRaw_;
        }
        OwnSend(const OwnSend&) = delete;
        OwnSend& operator=(const OwnSend&) = delete;

    private:
        friend class MessageOrigin;
        struct Sent {
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
        };
        Sent sent_;
        const Sent* outer_;
        bool outerForeign_;
        bool outerRaw_;
    };

    /// Marks the scope in which a window procedure handles what it was given. The thread may be inside another
    /// thread's send for some other window, while this message is one of its own; the mark of the send tells them
    /// apart.
    class Received {
    public:
        Received(UINT message, WPARAM wParam, LPARAM lParam) : outerForeign_(foreign), outerRaw_(raw) {
            const bool own =
                sending && sending->message == message && sending->wParam == wParam && sending->lParam == lParam;
            foreign = !own && InSendMessageEx(nullptr) != ISMEX_NOSEND;
            raw = !own;
        }
        ~Received() {
            foreign = outerForeign_;
            raw = outerRaw_;
        }
        Received(const Received&) = delete;
        Received& operator=(const Received&) = delete;

    private:
        bool outerForeign_;
        bool outerRaw_;
    };

    static bool IsForeign() { return foreign; }
    /// Whether the message under way came to a window without being one of this process's typed sends: its words
    /// are then in the plain form that any program may send. What reaches a handler without a window is this
    /// process's own.
    static bool IsRaw() { return raw; }

private:
    static inline thread_local const OwnSend::Sent* sending = nullptr;
    static inline thread_local bool foreign = false;
    static inline thread_local bool raw = false;
};

/// The conversions between typed values and message words, for senders and routers alone.
namespace wire {

template <class T>
inline constexpr bool IsLowWord = false;
template <class T>
inline constexpr bool IsLowWord<LowWord<T>> = true;

template <class T>
struct Carried {
    using Type = T;
};
template <class T>
struct Carried<LowWord<T>> {
    using Type = T;
};
template <>
struct Carried<Text> {
    using Type = std::string_view;
};

/// The type that a parameter declared as `T` holds.
template <class T>
using ValueOf = typename Carried<T>::Type;

template <class T>
inline constexpr bool IsSelector = false;
template <WPARAM Value>
inline constexpr bool IsSelector<Selector<Value>> = true;
template <>
inline constexpr bool IsSelector<NonZero> = true;
template <WPARAM Taken>
inline constexpr bool IsSelector<AnyBut<Taken>> = true;

template <class T>
inline constexpr bool IsAnyBut = false;
template <WPARAM Taken>
inline constexpr bool IsAnyBut<AnyBut<Taken>> = true;

/// A parameter that neither the sender nor the handler spells out.
template <class T>
concept Implicit = std::is_same_v<T, Unused> || IsSelector<T>;

/// A record that travels in the word itself, through its `BitWord`.
template <class T>
concept PackedInWord = requires(const T& value, std::uint32_t word) {
    { BitWord<T>::Pack(value) } -> std::same_as<std::uint32_t>;
    { BitWord<T>::Unpack(word) } -> std::same_as<T>;
};

template <class T>
concept IsText = std::is_same_v<T, Text>;

template <class T>
concept ByAddress =
    !Implicit<T> && !IsLowWord<T> && !PackedInWord<T> && !IsText<T> && (std::is_reference_v<T> || std::is_class_v<T>);

/// Handles are numbers that the system hands out, and may be small; only the system can tell whether one is valid.
template <class T>
inline constexpr bool IsHandle = std::is_same_v<T, HWND> || std::is_same_v<T, HDC> || std::is_same_v<T, HFONT> ||
                                 std::is_same_v<T, HBITMAP> || std::is_same_v<T, HICON> || std::is_same_v<T, HBRUSH>;

/// The system never maps the lowest 64 KB of a process, nor anything above its highest application address, so a
/// word outside them is no address of ours, whatever a sender that holds the window's handle passes.
inline constexpr ULONG_PTR LowestAddress = 0x10000;

inline bool CanBeAddress(LPARAM word) {
    static const auto highest = [] {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        return reinterpret_cast<ULONG_PTR>(system.lpMaximumApplicationAddress);
    }();
    const auto address = static_cast<ULONG_PTR>(word);
    return address >= LowestAddress && address <= highest;
}

/// How a parameter or result declared as `T` is taken and handed on.
template <class T>
using Argument = std::conditional_t<ByAddress<T> || Implicit<T> || IsText<T>, const ValueOf<T>&, ValueOf<T>>;

/// What a handler is given for a parameter declared as `T`: a text is read in place, whatever form it came in.
template <class T>
using Decoded = std::conditional_t<IsText<T>, std::string_view, Argument<T>>;

/// Whether the message hands its handler anything that is only valid in the sender's process.
template <class R, class W, class L>
inline constexpr bool CarriesAddress = ByAddress<R> || ByAddress<W> || ByAddress<L> || IsText<W> || IsText<L> ||
                                       std::is_pointer_v<W> || std::is_pointer_v<L>;

template <WPARAM Value>
constexpr WPARAM SelectorValue(Selector<Value>) {
    return Value;
}

constexpr WPARAM SelectorValue(NonZero) { return 1; }

template <WPARAM Taken>
constexpr WPARAM SelectorValue(AnyBut<Taken>) {
    return 0;
}

template <class T>
LPARAM Encode(Argument<T> value) {
    if constexpr (std::is_same_v<T, Unused>) {
        return 0;
    } else if constexpr (IsSelector<T>) {
        return static_cast<LPARAM>(SelectorValue(value));
    } else if constexpr (PackedInWord<T>) {
        return static_cast<LPARAM>(BitWord<T>::Pack(value));
    } else if constexpr (ByAddress<T> || IsText<T>) {
        return reinterpret_cast<LPARAM>(std::addressof(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<LPARAM>(value);
    } else if constexpr (IsLowWord<T> && std::is_integral_v<Argument<T>> && !std::is_same_v<Argument<T>, bool>) {
        return std::clamp<LPARAM>(value, 0, 0xFFFF);
    } else {
        return static_cast<LPARAM>(value);
    }
}

template <class T>
Decoded<T> Decode(LPARAM word) {
    if constexpr (IsText<T>) {
        if (word == 0) return {};
        if (MessageOrigin::IsRaw()) return reinterpret_cast<const char*>(word);
        return *reinterpret_cast<const std::string_view*>(word);
    } else if constexpr (PackedInWord<T>) {
        return BitWord<T>::Unpack(static_cast<std::uint32_t>(word));
    } else if constexpr (ByAddress<T>) {
        return *reinterpret_cast<std::remove_reference_t<Argument<T>>*>(word);
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(word);
    } else if constexpr (IsLowWord<T>) {
        return static_cast<Argument<T>>(static_cast<std::uint16_t>(word));
    } else {
        return static_cast<T>(word);
    }
}

/// Whether `word` can stand for a parameter of type `T`. A record must come by an address; a pointer or a text may
/// also be null.
template <class T>
bool Fits(LPARAM word) {
    if constexpr (std::is_same_v<T, NonZero>) {
        return word != 0;
    } else if constexpr (IsAnyBut<T>) {
        return static_cast<WPARAM>(word) != T::taken;
    } else if constexpr (IsSelector<T>) {
        return word == Encode<T>({});
    } else if constexpr (ByAddress<T>) {
        return CanBeAddress(word);
    } else if constexpr ((std::is_pointer_v<T> && !IsHandle<T>) || IsText<T>) {
        return word == 0 || CanBeAddress(word);
    } else {
        return true;
    }
}

/// Of a message's two parameters, the one that holds the address of a record result.
template <class W, class L>
LPARAM& ResultSlot(LPARAM& first, LPARAM& second) {
    static_assert(std::is_same_v<W, Unused> || std::is_same_v<L, Unused>, "a record result needs an Unused parameter");
    return std::is_same_v<L, Unused> ? second : first;
}

}  // namespace wire

/// Anything that private messages can be sent to. `Unused` and `Selector` parameters may be left out:
///
///     grid.Send(msg::SetColumnWidth, column, pixels);
///     grid.Send(msg::SetRowHeight, pixels);
///     const std::string caption = grid.Send(msg::GetCaption);
class MessageTarget {
public:
    /// Sends an untyped message, such as one of the system's own.
    virtual LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const = 0;

    template <class R, class W, class L>
    R Send(GridMessage<R(W, L)> message, wire::Argument<W> w, wire::Argument<L> l) const {
        LPARAM first = wire::Encode<W>(w);
        LPARAM second = wire::Encode<L>(l);
        if constexpr (std::is_void_v<R>) {
            Deliver(message.number, static_cast<WPARAM>(first), second);
        } else if constexpr (wire::ByAddress<R>) {
            R result{};
            wire::ResultSlot<W, L>(first, second) = wire::Encode<R&>(result);
            Deliver(message.number, static_cast<WPARAM>(first), second);
            return result;
        } else {
            return wire::Decode<R>(Deliver(message.number, static_cast<WPARAM>(first), second));
        }
    }

    template <class R, class W, wire::Implicit L>
    requires(!wire::Implicit<W>) R Send(GridMessage<R(W, L)> message, wire::Argument<W> w)
    const { return Send(message, w, L{}); }

    template <class R, wire::Implicit W, class L>
    requires(!wire::Implicit<L>) R Send(GridMessage<R(W, L)> message, wire::Argument<L> l)
    const { return Send(message, W{}, l); }

    template <class R, wire::Implicit W, wire::Implicit L>
    R Send(GridMessage<R(W, L)> message) const {
        return Send(message, W{}, L{});
    }

protected:
    ~MessageTarget() = default;
};

/// A window as the target of private messages. Without a window every message answers 0.
class WindowTarget final : public MessageTarget {
public:
    explicit WindowTarget(HWND window) : window_(window) {}

    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const override {
        const MessageOrigin::OwnSend own(message, wParam, lParam);
        return window_ ? SendMessageA(window_, message, wParam, lParam) : 0;
    }

    /// Queues the message; false when that failed.
    template <class R, class W, class L>
    bool Post(GridMessage<R(W, L)> message, wire::Argument<W> w = {}, wire::Argument<L> l = {}) const {
        static_assert(
            !wire::ByAddress<R> && !wire::ByAddress<W> && !wire::ByAddress<L> && !wire::IsText<W> && !wire::IsText<L>,
            "an address would not outlive the call");
        const auto first = static_cast<WPARAM>(wire::Encode<W>(w));
        return window_ && PostMessageA(window_, message.number, first, wire::Encode<L>(l));
    }

private:
    HWND window_;
};

}  // namespace vtl
