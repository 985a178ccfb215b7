#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "framework/win32/unique_handle.h"
#include "grid/api/message_router.h"
#include "grid/api/messages.h"
#include "support/desktop/input.h"
#include "support/desktop/screenshot.h"
#include "support/grid/fake_input.h"
#include "support/grid/owner_call.h"

namespace vtl::test {

struct GridSetup {
    int rows = 20;
    int columns = 4;  ///< Their captions are "A", "B" and so on.
    SIZE size{400, 300};
    int columnWidth = 80;
    bool windowless = false;
};

/// A real grid under an owner that records every call. It starts out painted, with the focus, its first cell current
/// and nothing recorded. The cell in column 2 of row 7 shows "B7", and a row's bookmark is its number as an int.
class GridFixture : public MessageTarget {
public:
    explicit GridFixture(const GridSetup& setup = {});
    virtual ~GridFixture();

    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const override;
    /// Null for a windowless grid, and once the grid has been destroyed.
    HWND Window() const { return window_; }
    HWND Host() const { return host_.Get(); }
    /// The engine behind the messages, laid out.
    Grid& Engine() const;
    /// Gives a windowless grid a window.
    void MoveIntoWindow();
    void Resize(SIZE size);
    /// Also from inside a call to the owner.
    void Destroy();
    void ChangeView(const std::function<void(ViewOptions&)>& change);

    /// Dispatches queued messages, paints included; few enough for a drag that keeps posting its mouse move.
    void Pump() { test::Pump(50); }
    /// Pumps, and takes what the window shows then.
    Screenshot Capture();

    /// The rectangle of a cell in view, in the addressed or the current split. The row may be one of `rows`.
    RECT CellRect(int column, int row) const;
    POINT CellCenter(int column, int row) const;
    /// The captions of the addressed or the current split's columns, in its order: "ACBD".
    std::string ColumnOrder() const;

    // Mouse input takes client points, and sends the hit test and the cursor message first, as the system does.
    void MoveMouse(POINT to);
    void Press(POINT at);
    void Release(POINT at);
    void Click(POINT at);
    void DoubleClick(POINT at);
    void Drag(POINT from, POINT to);
    LRESULT Wheel(int delta);

    // Keys go to the editor while that has the focus, else to the grid window.
    /// Down and up, with the modifiers held; Enter, Tab, Escape, Backspace and Space bring their character.
    void Key(int key, std::initializer_list<int> modifiers = {});
    void Type(std::string_view characters);

    /// Runs an action inside the next call of that name.
    void During(const OwnerCall& name, std::function<void()> action);

    OwnerCalls calls;
    /// Runs inside every call to the owner, before it is answered.
    std::function<void(const OwnerCall&)> onCall;
    /// The events that the owner cancels.
    std::set<GridEvent> cancelled;
    /// The owner's answers to messages for the grid window; whatever has none is passed on to the grid.
    MessageRouter<GridFixture> owner;
    /// Values that replace the made-up ones, by column and row. Stored texts end up here.
    std::map<std::pair<int, int>, CellText> cells;
    std::set<int> selectedRows;
    bool acceptChecks = true;
    bool acceptStores = true;
    FakeInput input;

private:
    class Classes;

    static GridFixture& OwnerOf(HWND grid);
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void MakeWindow();
    void RegisterCallbacks();
    void Fill(const GridSetup& setup);
    void Record(OwnerCall call, LPARAM a = 0, LPARAM b = 0);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SendMouse(UINT message, POINT at);
    WPARAM MouseKeys() const;
    HWND KeyTarget() const;

    std::shared_ptr<Classes> classes_;
    OwnedWindow host_;
    SIZE size_;
    HWND window_ = nullptr;
    Grid* windowless_ = nullptr;
    std::vector<std::pair<OwnerCall, std::function<void()>>> actions_;
};

}  // namespace vtl::test
