/*
 * Hosts a property page in a plain top-level window and plays the user's part in it. `Open` gives
 * the page its site and objects before activating it, and `Close` takes them back. The input
 * methods act on the page's child controls, send the dialog the notification where the control
 * itself would not, and then drain the message queue, so that posted work is done when they
 * return. The site counts what the page reports.
 */
#include "support/container/page_frame.h"

namespace vtl::test {
namespace {

constexpr char FrameClass[] = "VtlTestPageFrame";
constexpr RECT PageArea{6, 6, 600, 440};

ATOM RegisterFrameClass() {
    const WNDCLASSA description{.lpfnWndProc = DefWindowProcA,
                                .hInstance = GetModuleHandleA(nullptr),
                                .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                                .lpszClassName = FrameClass};
    return RegisterClassA(&description);
}

}  // namespace

PageFrame::PageFrame() {
    // A function-local static registers the window class once per process, however many frames are
    // made.
    static const ATOM frameClass = RegisterFrameClass();
    (void)frameClass;
    window_ = CreateWindowExA(0, FrameClass, "Properties", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 620, 500,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

PageFrame::~PageFrame() {
    Close();
    DestroyWindow(window_);
}

HRESULT PageFrame::Open(IPropertyPage* opened, std::vector<IUnknown*> objects) {
    Close();
    page.Assign(opened);
    // A step that fails leaves `page` set, so the next `Close`, at the latest the destructor's,
    // still takes the site and the objects back and releases the page.
    if (const HRESULT result = page->SetPageSite(site.Get()); FAILED(result)) return result;
    if (const HRESULT result = page->SetObjects(static_cast<ULONG>(objects.size()), objects.data()); FAILED(result)) {
        return result;
    }
    if (const HRESULT result = page->Activate(window_, &PageArea, FALSE); FAILED(result)) return result;
    page->Show(SW_SHOWNORMAL);
    Settle();
    return S_OK;
}

void PageFrame::Close() {
    if (!page) return;
    page->Deactivate();
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page.Clear();
}

HWND PageFrame::Dialog() const {
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) return child;
    }
    return GetWindow(window_, GW_CHILD);
}

void PageFrame::Type(int id, const std::string& text) const {
    // Setting the text of an edit box sends EN_CHANGE, as typing does.
    SetWindowTextA(Item(id), text.c_str());
    char name[16] = {};
    GetClassNameA(Item(id), name, sizeof name);
    // A combo box does not report a text set by program as an edit, so its dialog gets
    // CBN_EDITCHANGE by hand.
    if (lstrcmpiA(name, "COMBOBOX") == 0) {
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    }
    Settle();
}

void PageFrame::Click(int id) const {
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    Settle();
}

void PageFrame::Choose(int id, int entry) const {
    // CB_SETCURSEL changes the selection without sending CBN_SELCHANGE, hence the explicit
    // notification after it.
    SendMessageA(Item(id), CB_SETCURSEL, entry, 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    Settle();
}

std::string PageFrame::Text(int id) const {
    // GetWindowTextA also writes a terminator: for "Name" the buffer has 5 characters and is then
    // cut to the 4 that were copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(Item(id))) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(Item(id), text.data(), static_cast<int>(text.size()))));
    return text;
}

HRESULT PageFrame::Key(HWND target, UINT virtualKey, bool shift) const {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE oldShift = keys[VK_SHIFT];
    // The high bit, 0x80, marks a key as held down. The thread's keyboard state is changed because
    // the message itself carries no Shift, and a page that asks GetKeyState must see it; the old
    // value goes back after the call.
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG message{.hwnd = target, .message = WM_KEYDOWN, .wParam = virtualKey, .lParam = 1};
    const HRESULT result = page.As<IPropertyPage2>()->TranslateAccelerator(&message);
    keys[VK_SHIFT] = oldShift;
    SetKeyboardState(keys);
    Settle();
    return result;
}

void PageFrame::Settle() const {
    // The null window takes in the messages of all the thread's windows, and the loop ends only
    // when the queue is empty, including what the handlers post meanwhile.
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

STDMETHODIMP PageSiteRecord::OnStatusChange(DWORD) {
    ++statusChanges;
    return S_OK;
}

STDMETHODIMP PageSiteRecord::GetLocaleID(LCID* locale) {
    *locale = 0x409;
    return S_OK;
}

STDMETHODIMP PageSiteRecord::GetPageContainer(IUnknown** container) {
    *container = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP PageSiteRecord::TranslateAccelerator(MSG*) {
    ++acceleratorsOffered;
    // S_OK tells the page that its frame has used the key up, although it is only counted.
    return S_OK;
}

}  // namespace vtl::test
