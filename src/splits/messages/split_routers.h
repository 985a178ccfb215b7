#pragma once

#include "grid/api/message_router.h"

namespace vtl {

class Split;

using SplitRouter = MessageRouter<Split>;

/// A split's message handlers, sorted by what they need.
struct SplitRouters {
    /// These leave a requested layout waiting, so that a run of settings costs one layout.
    SplitRouter settings;
    /// These read the viewport, the geometry or the current cell, and run after any requested layout.
    SplitRouter laidOut;
};

void AddSplitOptionHandlers(SplitRouters& routers);
void AddSplitStyleHandlers(SplitRouters& routers);
void AddSplitViewportHandlers(SplitRouters& routers);
void AddSplitColumnHandlers(SplitRouters& routers);
void AddSplitColumnFlagHandlers(SplitRouters& routers);
void AddSplitEditingHandlers(SplitRouters& routers);
void AddSplitKeyHandlers(SplitRouters& routers);
void AddSplitWindowHandlers(SplitRouters& routers);

/// Has the grid laid out before its geometry is next needed.
void RequestLayout(Split& split);
/// Repaints the split's rows, with their background.
void RepaintData(Split& split);

/// Gives a setting its new value; false when it had that already.
template <class T>
bool ChangeSetting(T& setting, std::type_identity_t<T> value) {
    return std::exchange(setting, value) != value;
}

}  // namespace vtl
