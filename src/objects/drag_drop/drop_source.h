#pragma once

#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"

namespace vtl {

class BoundControl;

/// Runs one drag from a control, and turns OLE's questions into the control's events.
class DropSource final : public ComObject<IDropSource> {
public:
    explicit DropSource(BoundControl& control) : control_(&control) {}

    /// Returns when the drag is over; the caller keeps this object and the control alive until then. An automatic drag
    /// carries the selected text, and does not start without one.
    HRESULT DoOleDrag(bool automatic);
    /// Cancels the drag, which then ends in E_UNEXPECTED without any further event.
    void Detach() { control_ = nullptr; }

    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

private:
    /// What the target did with the data; nothing unless it was dropped.
    DWORD Track(IDataObject& data, DWORD allowedEffects);

    LiveObject live_;
    BoundControl* control_;
};

}  // namespace vtl
