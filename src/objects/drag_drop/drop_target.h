#pragma once

#include "objects/drag_drop/data_object.h"

namespace vtl {

class BoundControl;

/// Receives what is dragged over a control's window. In the automatic mode it has the control insert the text, and
/// in the manual mode it fires the control's events.
class DropTarget final : public ComObject<IDropTarget> {
public:
    /// Once, for a control that has a window.
    [[nodiscard]] HRESULT Register(BoundControl& control);
    /// Must be called before the window or the control ends. Whoever still holds the target gets E_UNEXPECTED.
    void Revoke();

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    /// The exception boundary of a method: runs `body` with the control, and after a failure leaves no effect.
    template <class Body>
    HRESULT WhileActive(DWORD* effect, Body body);

    LiveObject live_;
    BoundControl* control_ = nullptr;
    HWND window_ = nullptr;
    /// In the manual mode, from the entry to the drop or the leave.
    InterfacePtr<DataObjectObject> held_;
};

}  // namespace vtl
