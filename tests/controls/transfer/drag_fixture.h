#pragma once

#include "resources/enumerations.h"
#include "support/container/foreign_data.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {

/// Two combos on one form.
class DragFixture : public ControlHost {
public:
    explicit DragFixture(OLEDropModeConstants dropMode = vnlOLEDropManual);

    /// On the screen, that many pixels right of and below the corner of the target's client area.
    POINTL InTarget(LONG x = 8, LONG y = 8) const;
    /// Plays OLE's part in a drop on the target, and leaves the result in `effect`.
    HRESULT Drop(IDataObject& data, DWORD keys, DWORD& effect) const;
    /// The `DataObject` that a manual target is given, or that the source fills.
    ScriptObject Received(IDataObject& data);
    ScriptObject Offered();

    enum class Ending { Drop, Escape };
    /// Calls the source's `OLEDrag` with the button held over the target, and ends the drag at the second feedback.
    Outcome Drag(Ending ending = Ending::Drop);
    /// Presses the left button at a point of the screen and lets the system deliver the rest of the gesture, which
    /// moves the pointer to the target and releases the button there.
    void DragWithPointer(POINT start);

    bool Logged(std::string_view part) const { return log.find(part) != std::string::npos; }

    HostedControl source;
    HostedControl target;
    /// The drag events of both in order, each OLEDragOver with its state.
    std::string log;
};

}  // namespace vtl::test
