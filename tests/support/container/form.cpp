/*
 * Hosts controls in a top-level window and runs the message loop around them. Form owns the window
 * and the loop, while its Services object is what controls see as frame and container. Run and
 * Pump pass each message to Dispatch, which may offer it to the active object and the dialog
 * manager before the window procedure gets it. Controls are listed uncounted, so one must be
 * removed before it is destroyed.
 */
#include "support/container/form.h"

#include "framework/win32/com_object.h"
#include "framework/win32/rect.h"
#include "support/container/handler_failure.h"

namespace vtl::test {
namespace {

constexpr char FormClass[] = "VantleList.Form";
// WS_CLIPCHILDREN keeps the form's background from being painted over the controls.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr POINT FormPosition{40, 40};

class ControlEnumerator : public ComObject<IEnumUnknown> {
public:
    // Takes a counted reference to each control, so the enumerator keeps its own list when
    // controls are added or removed later.
    explicit ControlEnumerator(const std::vector<IUnknown*>& controls) : controls_(controls.begin(), controls.end()) {}

    STDMETHODIMP Next(ULONG count, IUnknown** controls, ULONG* fetched) override {
        ULONG given = 0;
        // With three controls, asking for two gives two and S_OK; asking again gives one and
        // S_FALSE.
        for (; given < count && next_ < controls_.size(); ++given) controls_[next_++].CopyTo(&controls[given]);
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    // The position may pass the end; Next then gives nothing until Reset.
    STDMETHODIMP Skip(ULONG count) override { return (next_ += count) <= controls_.size() ? S_OK : S_FALSE; }
    STDMETHODIMP Reset() override {
        next_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumUnknown**) override { return E_NOTIMPL; }

private:
    std::vector<InterfacePtr<IUnknown>> controls_;
    size_t next_ = 0;
};

}  // namespace

// Counted apart from the form, so a control may hold its frame or container longer than the form
// lasts.
class Form::Services : public ComObject<WithBases<IOleInPlaceFrame, IOleInPlaceUIWindow, IOleWindow>, IOleContainer> {
public:
    explicit Services(HWND window) : window_(window) {}

    STDMETHODIMP GetWindow(HWND* window) override {
        *window = window_;
        return S_OK;
    }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override {
        // A control passes null here when it stops being active, and ActiveObject then answers
        // null.
        activeObject.Assign(object);
        return S_OK;
    }
    STDMETHODIMP EnumObjects(DWORD, IEnumUnknown** enumerator) override {
        return MakeCom<ControlEnumerator>(controls).CopyTo(enumerator);
    }

    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // The form has no room for a control's toolbars, and says so here and in RequestBorderSpace.
    STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }
    STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

    InterfacePtr<IOleInPlaceActiveObject> activeObject;
    std::vector<IUnknown*> controls;

private:
    HWND window_;
};

Form::Form(const std::string& title, SIZE clientSize) {
    const WNDCLASSA formClass{.lpfnWndProc = WindowProc,
                              .hInstance = GetModuleHandleA(nullptr),
                              .hCursor = LoadCursor(nullptr, IDC_ARROW),
                              .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                              .lpszClassName = FormClass};
    // For a second form this fails because the class exists, and the first registration goes on
    // serving.
    RegisterClassA(&formClass);

    RECT bounds{0, 0, clientSize.cx, clientSize.cy};
    // Grows the rectangle by the caption and borders, so that the client area gets the size asked
    // for.
    AdjustWindowRect(&bounds, FormStyle, FALSE);
    window_ =
        OwnedWindow(CreateWindowA(FormClass, title.c_str(), FormStyle | WS_VISIBLE, FormPosition.x, FormPosition.y,
                                  Width(bounds), Height(bounds), nullptr, nullptr, formClass.hInstance, nullptr));
    // Set only once the window exists, so messages sent during its creation find no form and get
    // the default handling.
    SetWindowLongPtrA(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetForegroundWindow(Window());
    services_ = MakeCom<Services>(Window());
}

// Runs before the members are destroyed, so a message that arrives from here on no longer reaches
// this form.
Form::~Form() { SetWindowLongPtrA(Window(), GWLP_USERDATA, 0); }

IOleInPlaceFrame* Form::Frame() const { return services_.Get(); }

IOleContainer* Form::Container() const { return services_.Get(); }

IOleInPlaceActiveObject* Form::ActiveObject() const { return services_->activeObject.Get(); }

void Form::AddControl(IUnknown* control) { services_->controls.push_back(control); }

void Form::RemoveControl(IUnknown* control) { std::erase(services_->controls, control); }

void Form::Run() {
    // `closed_` is tested before GetMessageA, which would otherwise wait for a message after the
    // form was closed. WM_QUIT and an error end the loop too.
    for (MSG message; !closed_ && GetMessageA(&message, nullptr, 0, 0) > 0;) Dispatch(message, {});
}

void Form::Pump(ContainerLoop loop, int mostMessages) {
    // Never waits. The limit lets it return even when handling messages keeps posting new ones; a
    // limit of 0 takes none.
    for (MSG message; mostMessages-- > 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) Dispatch(message, loop);
}

// Answers true when the message was dispatched, false when the active object or the dialog manager
// consumed it.
bool Form::Dispatch(MSG& message, ContainerLoop loop) {
    // Holds a reference, since handling the key may deactivate the object and clear the form's own
    // pointer to it.
    const InterfacePtr<IOleInPlaceActiveObject> active(ActiveObject());
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    // The active object comes before the dialog manager, which would otherwise take keys such as
    // Tab and the arrows first.
    if (loop.translatesAccelerators && isKey && active && active->TranslateAccelerator(&message) == S_OK) return false;
    if (loop.usesDialogManager && IsDialogMessageA(Window(), &message)) return false;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

LRESULT Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    bool handled = false;
    // `handled` stays false unless the handler returns true, so a handler that throws does not
    // suppress the default handling.
    if (form && form->onMessage) RunHandler([&] { handled = form->onMessage(message, wParam, lParam); });
    if (handled) return 0;
    if (!form || message != WM_CLOSE) return DefWindowProcA(window, message, wParam, lParam);
    // Closing only marks the form, which ends Run; the default handling would destroy the window
    // while its controls are still in it.
    form->closed_ = true;
    return 0;
}

}  // namespace vtl::test
