#pragma once

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"

namespace vtl {

/// A split of a control's grid; the number counts from 1.
struct SplitHandle {
    BoundControl& control;
    int number;

    /// The caller has addressed the split.
    template <class Signature, class... Arguments>
    auto Send(GridMessage<Signature> message, Arguments&&... arguments) const {
        return control.Port().Perform(message, std::forward<Arguments>(arguments)...);
    }
};

/// A property of `Split` that the grid holds. Call its functions while the split is addressed.
struct SplitSetting {
    DISPID dispid;
    Variant (*get)(const SplitHandle& split);
    /// Null for one that is read-only.
    HRESULT (*set)(const SplitHandle& split, const Variant& value) = nullptr;
    /// For one that exists at run time only: what a designer gets for storing it.
    HRESULT designTimeRefusal = S_OK;
};

/// Null for any other DISPID.
const SplitSetting* FindSplitSetting(DISPID dispid);

}  // namespace vtl
