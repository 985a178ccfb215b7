/*
 * Implements the panel that the control tests drive, together with its class description, its data
 * cursor and two fixture helpers. The panel keeps a few properties in a map and leaves the others
 * to ControlBase. Window messages reach it through a window procedure that finds the object in the
 * window's user data, and what arrives at its own handling is recorded for the tests. Result codes
 * in public fields let a test make window creation or data binding fail on demand.
 */
#include "framework/control/panel.h"

#include "framework/control/predefined_strings.h"
#include "framework/win32/rect.h"
#include "framework/win32/task_memory.h"

namespace vtl::test {
namespace {

constexpr char WindowClass[] = "VantleList.TestPanel";

// The defaults have to match what a fresh panel holds, for example Shade at 0 in values. Otherwise
// an untouched panel would write more than its extent into a property bag.
constexpr PropTableEntry PanelProperties[] = {
    Property(panel::Shade).Persistent(1).Default(0),
    Property(panel::Source).SubObject(panel::Member),
    Property(panel::Image).Persistent(1),
    Property(panel::Header).Persistent(1),
    Property(DISPID_BACKCOLOR).Persistent(1).Default(0xFFFFFF),
    Property(DISPID_FORECOLOR).Persistent(1).Default(0),
    Property(DISPID_FONT).Persistent(1),
};

ClassInfo panelClass({
    .kind = ClassKind::Control,
    .library = sample::Library,
    .userTypeName = "Panel",
    .clsid = panel::Clsid,
    .defaultInterface = sample::Id(0x51),
    .eventInterface = sample::Id(0x52),
    .properties = PanelProperties,
    .create = [](ClassInfo&) -> InterfacePtr<AutoObject> { return MakePanel(); },
});

/// Its source has the data members "Orders" and "Customers".
class PanelCursor final : public SourceCursor {
public:
    PanelCursor(Panel& panel, DISPID source, DISPID member) : panel_(panel), property_(source), member_(member) {}

    DISPID SourceProperty() const override { return property_; }
    DISPID MemberProperty() const override { return member_; }
    IUnknown* GetDataSource() const override { return source_.Get(); }
    // The cursor ends its own life, so it must come from new, as it does in CreateCursor, and may
    // not be touched after this call.
    void Destroy() override { delete this; }

    HRESULT SetDataSource(IUnknown* source) override {
        // The source is stored before the prepared result is returned, so a failing bindingResult
        // does not take the assignment back.
        source_.Assign(source);
        return panel_.bindingResult;
    }

    HRESULT RefreshDataMember() override {
        ++panel_.refreshes;
        return panel_.bindingResult;
    }

    HRESULT GetMemberNames(DISPID, CALPOLESTR* names, int index) override {
        PredefinedStrings list;
        // A negative index asks for the whole list, 0 for "Orders" and 1 for "Customers". Index 2,
        // or a cursor without a source, leaves the list empty and still returns S_OK, so callers
        // have to look at the count.
        if (source_ && index <= 0) list.Add("Orders", 0);
        if (source_ && (index < 0 || index == 1)) list.Add("Customers", 0);
        CADWORD cookies{};
        list.CopyTo(*names, cookies);
        // CopyTo also allocates cookies, which this method has no way to hand out, so they are
        // freed here. The names belong to the caller.
        TaskMemFree(cookies.pElems);
        return S_OK;
    }

private:
    Panel& panel_;
    DISPID property_;
    DISPID member_;
    InterfacePtr<IUnknown> source_;
};

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is null until CreateControlWindow has set it. Messages sent during
    // CreateWindowExA therefore take the default path and are not recorded.
    auto* panel = reinterpret_cast<Panel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return panel ? panel->CallWindowProc(window, message, wParam, lParam)
                 : DefWindowProcA(window, message, wParam, lParam);
}

bool IsKeptByPanel(DISPID dispid) {
    return dispid == panel::Shade || dispid == panel::Image || dispid == panel::Header;
}

}  // namespace

ClassInfo& PanelClass() { return panelClass; }

InterfacePtr<Panel> MakePanel() {
    auto panel = MakeCom<Panel>();
    Require(panel->Init(), "initialising a panel");
    return panel;
}

HRESULT Panel::GetProperty(DISPID dispid, Variant& value) {
    if (!IsKeptByPanel(dispid)) return ControlBase::GetProperty(dispid, value);
    // Reading a property that was never set adds an empty value to the map and returns that.
    value = values[dispid];
    return S_OK;
}

HRESULT Panel::StoreProperty(DISPID dispid, const Variant& value) {
    if (!IsKeptByPanel(dispid)) return ControlBase::StoreProperty(dispid, value);
    values[dispid] = value;
    return S_OK;
}

HRESULT Panel::CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) {
    if (FAILED(creationResult)) return creationResult;
    if (!parent) {
        // ControlBase needs a handle that is not null to count the panel as ready, so the marker
        // stands in for a window.
        window = WindowlessHandle;
        return SetReady(true);
    }
    const WNDCLASSA windowClass{.lpfnWndProc = PanelWindowProc, .hInstance = module, .lpszClassName = WindowClass};
    // This runs for each window. Once the class exists, a repeated registration fails and changes
    // nothing.
    RegisterClassA(&windowClass);
    // WS_VISIBLE is left out because siting alone must not show the window; activation does that.
    window = CreateWindowExA(0, WindowClass, "", WS_CHILD | (BorderStyle() ? WS_BORDER : 0), position.left,
                             position.top, Width(position), Height(position), parent, nullptr, module, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return SetReady(true);
}

LRESULT Panel::DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recording comes first, so messages that the base class handles are in the list too. Those
    // that ControlBase deals with before calling this method do not appear.
    messages.emplace_back(message, wParam);
    if (message != WM_ERASEBKGND) return ControlBase::DefWindowProc(window, message, wParam, lParam);
    Variant color;
    GetProperty(DISPID_BACKCOLOR, color);
    RECT client{};
    GetClientRect(window, &client);
    // For WM_ERASEBKGND wParam carries the device context. The nonzero result of FillRect tells
    // the system that the background is done.
    return FillRect(reinterpret_cast<HDC>(wParam), &client, GdiObject<HBRUSH>(CreateSolidBrush(color.lVal)).Get());
}

SourceCursor* Panel::CreateCursor(DISPID source, DISPID member) { return new PanelCursor(*this, source, member); }

size_t PanelFixture::Handled(UINT message) const {
    return std::ranges::count(panel.messages, message, &std::pair<UINT, WPARAM>::first);
}

std::string PanelFixture::TakeSiteCalls() const {
    std::string calls;
    // The exchange leaves an empty log behind. The method can be const because the log belongs to
    // the site and not to the fixture.
    for (const std::string& call : std::exchange(host.site->calls, {})) calls += (calls.empty() ? "" : " ") + call;
    return calls;
}

}  // namespace vtl::test
