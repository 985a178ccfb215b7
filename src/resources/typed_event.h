#pragma once

#include "framework/win32/platform.h"

namespace vtl {

template <class Signature>
struct Event;

/// An event's DISPID together with its argument types; resources/events.h declares one for each event.
///
///     short cancel = 0;
///     event::ColResize.Fire(control, column, &cancel);
template <class... Arguments>
struct Event<void(Arguments...)> {
    DISPID dispid;

    /// Answers what the `FireEvent` of `source`, a control or a sink list, does.
    template <class Source>
    HRESULT Fire(Source& source, Arguments... arguments) const {
        return source.FireEvent(dispid, {arguments...});
    }
};

}  // namespace vtl
