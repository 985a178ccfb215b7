#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"

namespace vtl {

/// A setting as the value of a property. Enumerations and colours become VT_I4.
template <class T>
Variant ToPropertyValue(T setting) {
    if constexpr (std::is_enum_v<T> || std::is_same_v<T, OLE_COLOR>) {
        return static_cast<LONG>(setting);
    } else if constexpr (std::is_same_v<T, RcString>) {
        return setting.View();
    } else {
        return setting;
    }
}

/// The other way round, for a value that the dispatcher has already converted and checked.
template <class T>
T FromPropertyValue(const Variant& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return BoolOf(value);
    } else if constexpr (std::is_same_v<T, RcString>) {
        return TextOf(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // The dispatcher refuses NaN, the infinities and a number that a single cannot hold, but a value from elsewhere
        // may be any double. A finite single can still be far larger than any size: the stores of sizes check that.
        const double number = DoubleOf(value);
        return std::isfinite(number) ? static_cast<float>(std::clamp(number, -double{FLT_MAX}, double{FLT_MAX})) : 0;
    } else {
        return static_cast<T>(LongOf(value));
    }
}

/// A time in milliseconds, from 0 to `longest`. A script is told of one out of bounds; a saved form still loads, with
/// the time brought within them. None for a time that is refused.
[[nodiscard]] std::optional<LONG> MillisecondsOf(const BoundControl& control, const Variant& value,
                                                 LONG longest = LONG_MAX);

/// How a bound control answers one of its properties or methods. The setters chain:
///
///     router.On(ColumnHeaders).Get(msg::GetColumnHeaders).StoreInAllSplits(msg::SetColumnHeaders).ChangesView();
class MemberRoute {
public:
    /// Takes `Setting(BoundControl&)`, or `HRESULT(BoundControl&, Variant&)` for a read that can fail.
    template <class Getter>
    MemberRoute& Get(Getter getter) {
        if constexpr (std::is_invocable_v<Getter, BoundControl&>) {
            get_ = [getter](BoundControl& control, Variant& value) {
                value = ToPropertyValue(getter(control));
                return S_OK;
            };
        } else {
            get_ = getter;
        }
        return *this;
    }
    /// The grid's answer to a message.
    template <class Signature>
    MemberRoute& Get(GridMessage<Signature> message) {
        return Get([message](BoundControl& control) { return control.Port().Perform(message); });
    }

    /// Takes `void(BoundControl&, const Variant&)`, or the same with an HRESULT.
    template <class Storer>
    MemberRoute& Store(Storer storer) {
        store_ = [storer](BoundControl& control, const Variant& value) { return ResultOf(storer, control, value); };
        return *this;
    }
    /// Sends the value to the grid.
    template <class R, class W, class L>
    MemberRoute& Store(GridMessage<R(W, L)> message) {
        return Store([message](BoundControl& control, const Variant& value) {
            control.Port().Perform(message, FromPropertyValue<Carried<W, L>>(value));
        });
    }
    template <class R, class W, class L>
    MemberRoute& StoreInAllSplits(GridMessage<R(W, L)> message) {
        return Store([message](BoundControl& control, const Variant& value) {
            control.Port().GridCallQuiet(message, FromPropertyValue<Carried<W, L>>(value));
        });
    }

    /// Both reads and stores a field of the object that `holder` finds in the control.
    template <class Holder, class Setting>
    MemberRoute& Keep(Holder& (*holder)(BoundControl&), Setting Holder::*field) {
        Get([=](BoundControl& control) { return holder(control).*field; });
        return Store([=](BoundControl& control, const Variant& value) {
            holder(control).*field = FromPropertyValue<Setting>(value);
        });
    }

    /// Takes `HRESULT(BoundControl&, const Arguments&, Variant& result)`. A method without a result may leave out the
    /// last parameter or the last two, and one that cannot fail may answer nothing.
    template <class Method>
    MemberRoute& Call(Method method) {
        call_ = [method](BoundControl& control, const Arguments& arguments, Variant& result) {
            if constexpr (std::is_invocable_v<Method, BoundControl&>) {
                return ResultOf(method, control);
            } else if constexpr (std::is_invocable_v<Method, BoundControl&, const Arguments&>) {
                return ResultOf(method, control, arguments);
            } else {
                return ResultOf(method, control, arguments, result);
            }
        };
        return *this;
    }

    /// A designer can neither read nor set the property.
    MemberRoute& RunOnly() { return ReadAtRunOnly().With(&MemberRoute::storedAtRunOnly_); }
    MemberRoute& ReadAtRunOnly() { return With(&MemberRoute::readAtRunOnly_); }
    /// The splits own the setting: a designer cannot read it here, and can set it only by loading a form.
    MemberRoute& DesignLocked() { return ReadAtRunOnly().With(&MemberRoute::designLocked_); }
    /// Any other property takes Null for a type mismatch.
    MemberRoute& TakesNull() { return With(&MemberRoute::takesNull_); }
    /// After a store the container is told to redraw the control.
    MemberRoute& ChangesView() { return With(&MemberRoute::changesView_); }

private:
    friend class MemberRouter;

    /// Of a setter's two parameters, the one that holds the setting.
    template <class W, class L>
    using Carried = wire::ValueOf<std::conditional_t<wire::Implicit<W>, L, W>>;

    template <class Function, class... Parameters>
    static HRESULT ResultOf(const Function& function, Parameters&... parameters) {
        if constexpr (std::is_void_v<decltype(function(parameters...))>) {
            function(parameters...);
            return S_OK;
        } else {
            return function(parameters...);
        }
    }

    MemberRoute& With(bool MemberRoute::*option) {
        this->*option = true;
        return *this;
    }

    std::function<HRESULT(BoundControl&, Variant&)> get_;
    std::function<HRESULT(BoundControl&, const Variant&)> store_;
    std::function<HRESULT(BoundControl&, const Arguments&, Variant&)> call_;
    bool readAtRunOnly_ = false;
    bool storedAtRunOnly_ = false;
    bool designLocked_ = false;
    bool takesNull_ = false;
    bool changesView_ = false;
};

/// Finds the route of a DISPID and applies its rules. Each access answers nothing when there is no route for it.
class MemberRouter {
public:
    MemberRoute& On(DISPID dispid) { return routes_[dispid]; }

    std::optional<HRESULT> Get(BoundControl& control, DISPID dispid, Variant& value) const;
    std::optional<HRESULT> Store(BoundControl& control, DISPID dispid, const Variant& value) const;
    std::optional<HRESULT> Call(BoundControl& control, DISPID dispid, const Arguments& arguments,
                                Variant& result) const;

private:
    const MemberRoute& Find(DISPID dispid) const;

    std::unordered_map<DISPID, MemberRoute> routes_;
};

}  // namespace vtl
