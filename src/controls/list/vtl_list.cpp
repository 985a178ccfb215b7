#include "controls/list/vtl_list.h"

#include <optional>
#include <utility>

#include "controls/list/list_core.h"
#include "controls/list/multi_selection.h"
#include "controls/list/row_search.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "framework/win32/characters.h"
#include "grid/api/message_router.h"
#include "grid/api/owner_requests.h"
#include "resources/events.h"

namespace vtl {
namespace {

/// The list control: the grid's window is the control's own.
class VtlList final : public ListCore {
public:
    explicit VtlList(ClassInfo& classInfo) : ListCore(classInfo) {}

private:
    /// The grid acts on a click after the framework has seen it, and a handler wants to find the new row selected.
    void FireClick() override { Deferred().Post(msg::FireClick); }
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT GridMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnCharacter(UINT character);
    /// False keeps the key from the grid.
    bool OnKeyDown(WPARAM key);

    /// What the `KeyPress` handlers left of the Enter that was last pressed, until its character arrives or another
    /// key goes down: the character of a key that has been offered already is not offered again.
    std::optional<short> offeredEnter_;
};

LRESULT VtlList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR || message == KeyPressOfferMessage()) {
        OnCharacter(message == WM_CHAR ? WithTrailByte(window, LOWORD(wParam)) : LOWORD(wParam));
        return 0;
    }
    static const auto posted = [] {
        MessageRouter<VtlList> router;
        router.On(msg::FireClick, [](VtlList& list) { event::Click.Fire(list); });
        return router;
    }();
    if (const auto answer = posted.Route(*this, message, wParam, lParam)) return *answer;
    return ListCore::WindowProc(window, message, wParam, lParam);
}

LRESULT VtlList::GridMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && !OnKeyDown(wParam)) return 0;
    return ListCore::GridMessageHook(window, message, wParam, lParam);
}

void VtlList::OnCharacter(UINT character) {
    auto keyAscii = static_cast<short>(character);
    const auto offered = std::exchange(offeredEnter_, std::nullopt);
    if (character == VK_RETURN && offered) {
        keyAscii = *offered;
    } else {
        event::KeyPress.Fire(*this, &keyAscii);
    }
    if (keyAscii == VK_BACK) {
        Search().typedText.Clear();
    } else if (keyAscii != 0) {
        Search().SearchTyped(static_cast<WORD>(keyAscii));
    }
}

bool VtlList::OnKeyDown(WPARAM key) {
    const MultiSelectConstants mode = MultiSelect().Mode();
    const short modifiers = GetShiftState();
    offeredEnter_.reset();
    switch (key) {
        case VK_DELETE: Search().typedText.Clear(); return false;
        case VK_RETURN: {
            // A container may take Enter before it becomes a character, so it is offered here; when the character
            // follows after all, even while a handler waits for messages, it is not offered twice.
            short keyAscii = VK_RETURN;
            offeredEnter_ = keyAscii;
            event::KeyPress.Fire(*this, &keyAscii);
            if (offeredEnter_) offeredEnter_ = keyAscii;
            break;
        }
        case VK_SPACE:
            if (mode == vnlMultiSelectSimple && (modifiers & (event_shift::Shift | event_shift::Control))) {
                Port().SendToGrid(msg::SelectRow, 0, Rows().CurrentRow());
            }
            break;
        case VK_UP:
        case VK_DOWN:
            if (mode == vnlMultiSelectExtended && (modifiers & event_shift::Shift)) MultiSelect().KeepOnNextMove();
            break;
    }
    return true;
}

}  // namespace

InterfacePtr<AutoObject> CreateVtlList(ClassInfo& classInfo) { return CreateControl<VtlList>(classInfo); }

}  // namespace vtl
