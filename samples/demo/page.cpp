/*
 * Builds the contents of a page and routes button clicks to their actions. Controls and plain
 * windows are created as children of the form and stored in the page, which therefore decides how
 * long they live. Clicks are told apart by window handle, which is both what `AddButton` stores
 * and what `OnCommand` looks up. The free functions attach made-up data to a control and give it
 * the common look.
 */
#include "page.h"

#include "framework/win32/rect.h"
#include "resources/enumerations.h"
#include "support/container/server_library.h"

namespace vtl::demo {

test::HostedControl& Page::AddControl(const char* progId, const RECT& position) {
    test::HostedControl& control = Create(progId, position);
    control.Open();
    return control;
}

test::HostedControl& Page::AddControl(const char* progId, const RECT& position, test::PropertyBag& saved) {
    test::HostedControl& control = Create(progId, position);
    // The saved properties have to come in with the opening, as some cannot be set on a running
    // control.
    control.Open(saved);
    return control;
}

HWND Page::AddLabel(const std::string& text, const RECT& position) {
    // Without `SS_NOPREFIX` a name such as "Alder & Finch" would lose its ampersand and get an
    // underlined character.
    return AddWindow("Static", text, SS_NOPREFIX, position);
}

void Page::AddButton(const std::string& text, const RECT& position, std::function<void()> onClick) {
    // The windows are created without an identifier, so the handle is the key that tells one
    // button from another.
    actions_[AddWindow("Button", text, BS_PUSHBUTTON, position)] = std::move(onClick);
}

bool Page::OnCommand(HWND sender) const {
    const auto action = actions_.find(sender);
    if (action == actions_.end()) return false;
    action->second();
    return true;
}

test::HostedControl& Page::Create(const char* progId, const RECT& position) {
    const test::SiteOptions options{.position = position, .name = "Control" + std::to_string(controls_.size() + 1)};
    // A `std::list` never moves its elements, so the reference returned here survives later
    // additions; callers keep it in their handlers.
    test::HostedControl& control = controls_.emplace_back(form_, test::CreateObject(progId), options);
    // Done before either `AddControl` opens the control, so it already holds for events during
    // opening.
    control.events.recording = false;
    return control;
}

HWND Page::AddWindow(const char* windowClass, const std::string& text, DWORD style, const RECT& position) {
    const HWND window =
        CreateWindowA(windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, position.left, position.top,
                      Width(position), Height(position), form_.Window(), nullptr, nullptr, nullptr);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The page takes ownership; the caller gets the bare handle, which stays the same when the
    // vector grows.
    return windows_.emplace_back(window).Get();
}

void Bind(test::HostedControl& control, InterfacePtr<test::MemoryRowset> rowset) {
    const auto source = MakeCom<test::MemorySource>();
    source->SetMember({}, std::move(rowset));
    control.Put("RowSource", source->Unknown());
}

void Bind(test::HostedControl& control, std::shared_ptr<test::MemoryTable> table) {
    // Wraps the table in a rowset with default options and leaves the rest to the other overload.
    Bind(control, MakeCom<test::MemoryRowset>(std::move(table), test::RowsetOptions{}));
}

void ApplyTheme(const test::HostedControl& control) {
    const auto colour = [&](const std::string& style, const char* property, COLORREF value) {
        control.Put("Styles(\"" + style + "\")." + property, static_cast<long>(value));
    };
    colour("Caption", "BackColor", RGB(31, 64, 104));
    colour("Caption", "ForeColor", RGB(255, 255, 255));
    colour("Heading", "BackColor", RGB(222, 230, 240));
    colour("HighlightRow", "BackColor", RGB(51, 122, 204));
    colour("EvenRow", "BackColor", RGB(242, 246, 251));
    control.Put("Styles(\"Caption\").Font.Bold", true);
    control.Put("Styles(\"Normal\").VerticalAlignment", vnlVertCenter);
    // In twips: 19 * 15 = 285.
    control.Put("RowHeight", 19 * TwipsPerPixel);
    // Brings the `EvenRow` colour set above into use.
    control.Put("AlternatingRowStyle", true);
}

}  // namespace vtl::demo
