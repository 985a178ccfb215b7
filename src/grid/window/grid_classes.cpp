/*
 * Registers the window classes of the grid and its companion windows, and carries messages from
 * Windows to a grid with exceptions stopped at the border. A message goes to the window's grid
 * first; a WM_CREATE that was not answered there makes a grid or adopts a windowless one, and the
 * rest gets default handling. The shared resources exist from a successful registration until the
 * classes are unregistered, and the names of the companion classes come from them. Running out of
 * memory is remembered per thread until somebody asks for it.
 */
#include <cstring>
#include <optional>
#include <utility>

#include "framework/util/pending_work.h"
#include "framework/win32/guard.h"
#include "framework/win32/rect.h"
#include "grid/api/grid_window.h"
#include "grid/window/grid.h"
#include "grid/window/grid_resources.h"
#include "grid/window/window_procedures.h"
#include "splits/drop_down/list_frame.h"

namespace vtl {
namespace {

constexpr UINT GridClassStyle = CS_GLOBALCLASS | CS_DBLCLKS;
constexpr UINT CompanionClassStyle = CS_BYTEALIGNCLIENT | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;

std::optional<GridResources> resources;

thread_local bool outOfMemory = false;

/// Runs a message's handling behind the exception boundary, and keeps for the sender the news of memory that ran out.
template <class Body>
LRESULT HandleGuarded(Body&& body) {
    // Stays 0 when the body throws, which is also what the sender then gets.
    LRESULT answer = 0;
    const HRESULT result = Guard([&] {
        answer = std::forward<Body>(body)();
        return S_OK;
    });
    // A later success does not clear the flag; it stands until TakeGridOutOfMemory reads and
    // resets it.
    if (result == E_OUTOFMEMORY) outOfMemory = true;
    return FAILED(result) ? 0 : answer;
}

// The extra window bytes hold one pointer: 4 bytes in a 32-bit build, 8 in a 64-bit one.
bool RegisterEngineClass(HINSTANCE module, const char* name, UINT style, WNDPROC procedure) {
    const WNDCLASSA description{.style = style,
                                .lpfnWndProc = procedure,
                                .cbWndExtra = sizeof(void*),
                                .hInstance = module,
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .lpszClassName = name};
    return RegisterClassA(&description) != 0;
}

Grid* GridToAdopt(const CREATESTRUCTA* creation) {
    constexpr GridCreateData expected;
    const auto* data = creation ? static_cast<const GridCreateData*>(creation->lpCreateParams) : nullptr;
    // The size is compared before the tag, so creation data of another size is turned down without
    // its tag or grid being read. The window then gets a grid of its own.
    if (!data || data->size != expected.size) return nullptr;
    return std::memcmp(data->tag, expected.tag, sizeof(expected.tag)) == 0 ? data->grid : nullptr;
}

/// A window without its grid would be a blank control that says it is ready, so its creation fails instead, and a
/// windowless grid that it was to take over stays windowless.
LRESULT OnCreate(HWND window, WPARAM wParam, LPARAM lParam) {
    Grid* const adopted = GridToAdopt(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // This inner guard turns an exception into 0, so that a failure can still be undone below.
    // Left to the outer guard, it would answer WM_CREATE with 0, which Windows takes as success.
    const LRESULT made = HandleGuarded([&] {
        adopted ? adopted->AttachWindow(window, true) : static_cast<void>(Grid::Create(window));
        return LRESULT{1};
    });
    if (made) return DefWindowProcA(window, WM_CREATE, wParam, lParam);
    if (adopted) {
        HandleGuarded([&] {
            adopted->AttachWindow(nullptr, false);
            return LRESULT{0};
        });
    }
    return -1;
}

}  // namespace

// Throws when the classes are not registered, since the optional is then empty.
const GridResources& Resources() { return resources.value(); }

bool RegisterGridClasses(HINSTANCE module, const char* className) {
    if (!RegisterEngineClass(module, className, GridClassStyle, GridWindowProc)) return false;
    GuardVoid([&] { resources.emplace(module, className); });
    // Still empty when loading threw. The grid class is then taken back, so that no window can be
    // created without its resources.
    if (!resources) {
        UnregisterClassA(className, module);
        return false;
    }
    RegisterEngineClass(module, resources->cellTipClass.c_str(), CompanionClassStyle, CellTipWindowProc);
    RegisterEngineClass(module, resources->scrollBarClass.c_str(), CompanionClassStyle, ScrollBarWindowProc);
    RegisterEngineClass(module, resources->scrollTipClass.c_str(), CompanionClassStyle, ScrollTipWindowProc);
    return true;
}

void UnregisterGridClasses(HINSTANCE module, const char* className) {
    UnregisterClassA(className, module);
    UnregisterListBorderClass(module);
    if (!resources) return;
    UnregisterClassA(resources->cellTipClass.c_str(), module);
    UnregisterClassA(resources->scrollBarClass.c_str(), module);
    UnregisterClassA(resources->scrollTipClass.c_str(), module);
    // Comes last because the class names used above are stored in the resources.
    resources.reset();
}

LRESULT CALLBACK GridWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageOrigin::Received received(message, wParam, lParam);
    return HandleGuarded([&] {
        PendingWork::SettleFromOutside();
        const PendingWork::Call call;
        if (LRESULT result = 0; GridWnd::RouteMessage(result, window, message, wParam, lParam)) return result;
        if (message == WM_CREATE) return OnCreate(window, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    });
}

Grid* CreateWindowlessGrid(const RECT& bounds) {
    return GuardOr<Grid*>(nullptr, [&] {
        Grid* const grid = Grid::Create(nullptr);
        // Only the size of the bounds is kept: left 100, top 50, right 300, bottom 200 becomes 0,
        // 0, 200, 150.
        grid->SetRect({0, 0, Width(bounds), Height(bounds)});
        return grid;
    });
}

LRESULT WindowlessGridProc(Grid* grid, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!grid) return 0;
    return HandleGuarded([&] { return grid->HandleMessage(message, wParam, lParam); });
}

bool TakeGridOutOfMemory() { return std::exchange(outOfMemory, false); }

}  // namespace vtl
