#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/unique_handle.h"

namespace vtl::test {

/// What a container's message loop does with a message before it dispatches it.
struct ContainerLoop {
    /// Offers every key to the UI-active object's TranslateAccelerator first.
    bool translatesAccelerators = true;
    /// Hands what is left to the dialog manager (IsDialogMessage), which moves the focus on Tab.
    bool usesDialogManager = false;
};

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
    /// Delivers the pending messages as that loop does.
    void Pump(ContainerLoop loop, int mostMessages = 500);

    /// Sees the form's messages first; true means that it has handled one.
    std::function<bool(UINT message, WPARAM, LPARAM)> onMessage;

private:
    class Services;
    /// False when the loop has used the message up.
    bool Dispatch(MSG& message, ContainerLoop loop);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    OwnedWindow window_;
    InterfacePtr<Services> services_;
    bool closed_ = false;
};

}  // namespace vtl::test
