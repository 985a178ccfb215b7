#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/unique_handle.h"

namespace vtl::test {

/// The container's top-level window, with the frame and the list of controls that go with it.
class Form {
public:
    explicit Form(const std::string& title = "Form", SIZE clientSize = {800, 600});
    ~Form();

    HWND Window() const { return window_.Get(); }
    IOleInPlaceFrame* Frame() const;
    IOleContainer* Container() const;
    /// The object that last announced itself as UI-active, or null.
    IOleInPlaceActiveObject* ActiveObject() const;

    void AddControl(IUnknown* control);
    void RemoveControl(IUnknown* control);

    /// Runs the application's message loop until the user closes the form.
    void Run();

    /// Sees the form's messages first; true means that it has handled one.
    std::function<bool(UINT message, WPARAM, LPARAM)> onMessage;

private:
    class Services;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    OwnedWindow window_;
    InterfacePtr<Services> services_;
    bool closed_ = false;
};

}  // namespace vtl::test
