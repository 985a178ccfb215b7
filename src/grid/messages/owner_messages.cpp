// The owner's registration, and the grid's own answers to the requests that the owner leaves to it.

#include <climits>

#include "grid/api/grid_messages.h"
#include "grid/api/owner_requests.h"
#include "grid/messages/grid_router.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_host.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr EngineVersion Version{1, 20, 0, 2};

template <class T>
void AddSetter(GridRouter& router, GridMessage<void(Unused, T)> message, T OwnerLink::*field) {
    router.On(message, [field](Grid& grid, T value) { grid.Owner().*field = value; });
}

void SetEditorCallback(Grid& grid, EditorCallback callback) {
    if (grid.Owner().editorCallback && grid.Editors().Editor())
        std::ignore = grid.CurrentSplit().Editing().CommitEdit();
    grid.Owner().editorCallback = callback;
}

int MapScroll(Grid& grid, ScrollMapping mapping, const ScrollMappingRequest& request) {
    if (grid.rowCount == 0) return 0;
    const std::int64_t value = request.value;
    const std::int64_t mapped = mapping == ScrollMapping::PositionToRow ? value * grid.rowCount / ScrollScale
                                                                        : value * ScrollScale / grid.rowCount;
    return static_cast<int>(std::clamp<std::int64_t>(mapped, INT_MIN, INT_MAX));
}

}  // namespace

void AddOwnerMessages(GridRouter& router) {
    router.On(msg::GetOwner, [](Grid& grid) { return grid.Owner().owner; });
    // A grid keeps the owner that it has, since the owner's window procedure finds itself through it.
    router.On(msg::SetOwner, [](Grid& grid, void* owner) {
        if (owner) grid.Owner().owner = owner;
    });
    AddSetter(router, msg::SetCellTextCallback, &OwnerLink::cellTextCallback);
    AddSetter(router, msg::SetStoreCallback, &OwnerLink::storeCallback);
    AddSetter(router, msg::SetCheckCallback, &OwnerLink::checkCallback);
    AddSetter(router, msg::SetBookmarkCallback, &OwnerLink::bookmarkCallback);
    AddSetter(router, msg::SetEventCallback, &OwnerLink::eventCallback);
    AddSetter(router, msg::SetGroupOutlineCallback, &OwnerLink::groupOutlineCallback);
    router.On(msg::SetEditorCallback, SetEditorCallback);
    router.On(msg::GetNotifyParent, [](Grid& grid) { return grid.notifiesParent; });
    router.On(msg::SetNotifyParent, [](Grid& grid, bool on) { grid.notifiesParent = on; });
    router.On(msg::GetEngineVersion, [](Grid&) { return Version; });

    // No split knows the other requests either, so they end in the default handling and read as 0.
    router.On(msg::MayEdit, [](Grid&, int) { return true; });
    router.On(msg::MapScroll, MapScroll);
}

}  // namespace vtl
