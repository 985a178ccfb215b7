#pragma once

#include "framework/control/control_base.h"
#include "framework/support/sample_objects.h"
#include "support/container/hosted_control.h"

namespace vtl::test {

namespace panel {
enum Member : DISPID { Shade = 1, Source, Member, Image, Header };
inline constexpr GUID Clsid = sample::Id(0x50);
}  // namespace panel

ClassInfo& PanelClass();

/// The least that makes a control: a window filled with its back colour.
class Panel : public ControlBase {
public:
    Panel() : ControlBase(PanelClass()) {}

    HRESULT GetProperty(DISPID dispid, Variant& value) override;
    HRESULT StoreProperty(DISPID dispid, const Variant& value) override;
    bool IsReady() const override { return Window() != nullptr; }
    HRESULT GetVerb(int index, VerbEntry& verb) override {
        return index == failingVerb ? E_OUTOFMEMORY : ControlBase::GetVerb(index, verb);
    }

    /// Those that are no stock properties.
    std::map<DISPID, Variant> values{{panel::Shade, 0}};
    /// What reached the control's own handling.
    std::vector<std::pair<UINT, WPARAM>> messages;
    HRESULT creationResult = S_OK;
    HRESULT bindingResult = S_OK;
    bool supportsBag = true;
    bool loadsExtent = true;
    int loads = 0;
    /// The index of the verb that cannot be described, as when memory runs out.
    int failingVerb = -1;
    int refreshes = 0;

private:
    HRESULT CreateControlWindow(HWND& window, HINSTANCE module, HWND parent, RECT position) override;
    LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    SourceCursor* CreateCursor(DISPID source, DISPID member) override;
    bool SupportsPropertyBag() const override { return supportsBag; }
    bool CanLoadExtent() const override { return loadsExtent; }
    void OnAfterLoad() override { ++loads; }
};

InterfacePtr<Panel> MakePanel();

/// A panel on a form, not yet sited. Only the container holds a reference to it.
struct PanelFixture {
    explicit PanelFixture(SiteOptions options = {}) : host(form, MakePanel(), std::move(options)) {}

    /// How often the control's own handling saw the message.
    size_t Handled(UINT message) const;
    /// The site's log, separated by spaces, which this empties.
    std::string TakeSiteCalls() const;

    Form form;
    HostedControl host;
    Panel& panel = static_cast<Panel&>(*host.Unknown());
};

struct OpenPanelFixture : PanelFixture {
    explicit OpenPanelFixture(SiteOptions options = {}) : PanelFixture(std::move(options)) { host.Open(); }
};

}  // namespace vtl::test
