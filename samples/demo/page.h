#pragma once

#include <functional>
#include <list>

#include "support/container/hosted_control.h"
#include "support/provider/memory_source.h"

namespace vtl::demo {

inline constexpr char ListProgId[] = "VantleList70.VtlList";
inline constexpr char ComboProgId[] = "VantleList70.VtlCombo";
inline constexpr int TwipsPerPixel = 15;

/// The controls, labels and buttons that the form shows at one time. They go with the page.
class Page {
public:
    explicit Page(test::Form& form) : form_(form) {}

    /// A control that is sited and shown, as a form's loader would leave it.
    test::HostedControl& AddControl(const char* progId, const RECT& position);
    /// The same for a property that can only be set before the control runs, such as `DataView` 1.
    test::HostedControl& AddControl(const char* progId, const RECT& position, test::PropertyBag& saved);
    HWND AddLabel(const std::string& text, const RECT& position);
    void AddButton(const std::string& text, const RECT& position, std::function<void()> onClick);

    /// Runs the action of the button that sent a WM_COMMAND; false for any other sender.
    bool OnCommand(HWND sender) const;
    test::Form& Form() const { return form_; }

private:
    test::HostedControl& Create(const char* progId, const RECT& position);
    HWND AddWindow(const char* windowClass, const std::string& text, DWORD style, const RECT& position);

    test::Form& form_;
    std::vector<OwnedWindow> windows_;
    std::map<HWND, std::function<void()>> actions_;
    std::list<test::HostedControl> controls_;
};

/// Makes the rowset the control's `RowSource`.
void Bind(test::HostedControl& control, InterfacePtr<test::MemoryRowset> rowset);
void Bind(test::HostedControl& control, std::shared_ptr<test::MemoryTable> table);

/// Gives a control the sample's colours.
void ApplyTheme(const test::HostedControl& control);

void FillListsPage(Page& page);
void FillViewsPage(Page& page);

}  // namespace vtl::demo
