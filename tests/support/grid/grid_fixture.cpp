/*
 * Builds a grid with known contents and stands between it and its owner, so that a test can see
 * and steer their calls. For a grid with a window, messages pass through Subclass and OnMessage,
 * and callbacks through the lambdas in RegisterCallbacks; both find the fixture through the
 * window's user data and report to Record. Record stores the call and runs the test's hooks, and
 * the answer is worked out after that from the fixture's fields. The constructor clears the calls
 * last, so that a test starts with an empty record.
 */
#include "support/grid/grid_fixture.h"

#include <doctest.h>

#include <algorithm>

#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl::test {
namespace {

constexpr RECT HostRect{40, 40, 1040, 840};

template <class... Messages>
std::map<UINT, OwnerCall> ByNumber(Messages... messages) {
    return {{messages.number, messages}...};
}

// The messages that count as requests to the owner, by number. One that is not listed is still
// answered or passed on, but OnMessage does not record it as a request.
const std::map<UINT, OwnerCall>& Requests() {
    using namespace msg;
    static const auto requests = ByNumber(
        GetBackgroundBrush, GetAnimation, AdjustRowWindow, MapScroll, ThumbScrollDone, OtherSplitTopRowChanged,
        OtherSplitLeftColumnChanged, IsRowSelected, QueryRowState, SelectRow, SelectRowByKey, SaveSelection,
        RestoreSelection, ClearSelection, BeginRangeRows, ExtendRangeRows, GetRangeRow, KeepEditorAway, BeginCellDrag,
        MayEdit, NeedsRawEditText, EditBegan, EditEnded, FetchRowStyle, FetchCellStyle, FetchRowStyleByBookmark,
        FetchCellStyleByBookmark, DrawCell, GetCellInsets, FetchCellTip, FetchScrollTip);
    return requests;
}

std::string CaptionOf(int column) {
    constexpr int Letters = 26;
    // Letters repeat after 26 columns: column 1 gives "A", column 26 "Z" and column 27 "A" again.
    return std::string(1, static_cast<char>('A' + (column - 1) % Letters));
}

}  // namespace

/// Keeps the grid's window classes registered for as long as any fixture lives.
class GridFixture::Classes {
public:
    static std::shared_ptr<Classes> Get() {
        // The static pointer is weak, so the classes are unregistered when the last fixture goes,
        // and the next fixture registers them anew.
        static std::weak_ptr<Classes> shared;
        auto classes = shared.lock();
        if (!classes) shared = classes = std::make_shared<Classes>();
        return classes;
    }

    Classes() { REQUIRE(RegisterGridClasses(GetModuleHandleA(nullptr), GridClassName)); }
    ~Classes() { UnregisterGridClasses(GetModuleHandleA(nullptr), GridClassName); }
};

GridFixture::GridFixture(const GridSetup& setup) : classes_(Classes::Get()), size_(setup.size) {
    if (setup.windowless) {
        windowless_ = CreateWindowlessGrid({0, 0, size_.cx, size_.cy});
        REQUIRE(windowless_);
        Send(msg::SetOwner, this);
    } else {
        MakeWindow();
    }
    Fill(setup);
    // The paints still queued run now, so that the calls they make are cleared as well.
    Pump();
    calls.clear();
}

GridFixture::~GridFixture() {
    // Destroying the grid can still call the owner. The hooks go first, because what they captured
    // from the test may no longer exist, and the grid goes while the fixture's members are still
    // there to take the calls.
    onCall = nullptr;
    actions_.clear();
    Destroy();
}

void GridFixture::MakeWindow() {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    host_ = OwnedWindow{CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, HostRect.left,
                                        HostRect.top, HostRect.right - HostRect.left, HostRect.bottom - HostRect.top,
                                        nullptr, nullptr, module, nullptr)};
    // When called from MoveIntoWindow, this hands the existing grid to the new window. Clearing
    // windowless_ makes Deliver and Engine turn to the window from then on.
    GridCreateData data{.grid = std::exchange(windowless_, nullptr)};
    window_ = CreateWindowExA(0, GridClassName, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, size_.cx,
                              size_.cy, Host(), nullptr, module, &data);
    REQUIRE(window_);
    // The user data must be in place before the procedure is replaced, since Subclass dereferences
    // it on its first message. Messages sent during creation go to the class's own procedure and
    // are not recorded.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
    Send(msg::SetOwner, this);
    Send(msg::SetNotifyParent, false);
    RegisterCallbacks();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(Host());
    SetFocus(window_);
}

void GridFixture::Fill(const GridSetup& setup) {
    for (int column = 1; column <= setup.columns; ++column) {
        Send(msg::SetColumnCaption, column, CaptionOf(column));
        Send(msg::SetColumnWidth, column, setup.columnWidth);
    }
    Send(msg::SetRowCount, setup.rows);
    Deliver(WM_SIZE, 0, 0);
    // Without rows or columns there is no cell (1, 1) to make current.
    if (setup.rows > 0 && setup.columns > 0) Send(msg::SetCurrentCell, 1, 1);
}

// The callbacks capture nothing and find their fixture through the window handle. Each records the
// call before it reads the fields that decide the answer, so a hook can still change that answer.
void GridFixture::RegisterCallbacks() {
    Send(msg::SetBookmarkCallback, [](HWND grid, int row) {
        // A bookmark belongs to a whole row, so the column is recorded as 0 and the row stays in
        // `b`, as with the other cell callbacks.
        OwnerOf(grid).Record(Callback::Bookmark, 0, row);
        return CellText{&row, sizeof(row), CellKind::Text};
    });
    Send(msg::SetStoreCallback, [](HWND grid, int column, int row, std::string_view text) {
        GridFixture& self = OwnerOf(grid);
        self.Record(Callback::Store, column, row);
        // A refused store leaves `cells` unchanged, so the next request for the text gets the old
        // value.
        if (self.acceptStores) self.cells[{column, row}] = CellText::FromText(text);
        return self.acceptStores;
    });
    Send(msg::SetCheckCallback, [](HWND grid, int column, int row, std::string&) {
        GridFixture& self = OwnerOf(grid);
        self.Record(Callback::Check, column, row);
        return self.acceptChecks;
    });
    Send(msg::SetCellTextCallback, [](HWND grid, int column, int row, bool, ExternalEditorWrapper*) -> CellAnswer {
        GridFixture& self = OwnerOf(grid);
        self.Record(Callback::CellText, column, row);
        const auto cell = self.cells.find({column, row});
        return cell != self.cells.end() ? cell->second : CellText::FromText(CaptionOf(column) + std::to_string(row));
    });
    Send(msg::SetEventCallback, [](HWND grid, GridEvent event, int a, int b) {
        GridFixture& self = OwnerOf(grid);
        self.Record(event, a, b);
        return self.cancelled.contains(event);
    });
}

// Only for a window that MakeWindow has set up: the pointer is dereferenced without a check.
GridFixture& GridFixture::OwnerOf(HWND grid) {
    return *reinterpret_cast<GridFixture*>(GetWindowLongPtrA(grid, GWLP_USERDATA));
}

LRESULT CALLBACK GridFixture::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return OwnerOf(window).OnMessage(window, message, wParam, lParam);
}

// Records the message if it is a call to the owner, then lets `owner` answer it, and passes on to
// the grid what is still unanswered.
LRESULT GridFixture::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The system assigns this number at run time, so it is looked up by name once and compared
    // separately.
    static const UINT keyPress = RegisterWindowMessageA(msg::KeyPressName);
    if (message == msg::Notify.number) {
        Record(NotificationOf(wParam));
    } else if (message == keyPress) {
        Record(Callback::KeyPress, static_cast<LPARAM>(wParam), lParam);
    } else if (const auto request = Requests().find(message); request != Requests().end()) {
        Record(request->second, static_cast<LPARAM>(wParam), lParam);
    }

    if (const auto answer = owner.Route(*this, message, wParam, lParam)) return *answer;
    // Reached only if `owner` gave no answer, so a route there overrides `selectedRows`. The row
    // is in lParam.
    if (message == msg::IsRowSelected.number || message == msg::QueryRowState.number) {
        return selectedRows.contains(static_cast<int>(lParam)) ? owner_row::Selected : 0;
    }
    const LRESULT answer = GridWindowProc(window, message, wParam, lParam);
    // For the key message the answer is its own wParam, whatever the grid's procedure returned.
    return message == keyPress ? static_cast<LRESULT>(wParam) : answer;
}

void GridFixture::Record(OwnerCall call, LPARAM a, LPARAM b) {
    call.a = a;
    call.b = b;
    calls.push_back(call);
    // The hook is copied before it runs, so it may replace or clear `onCall` from within.
    if (const auto hook = onCall) hook(call);
    // Calls match by name, whatever their arguments. One action runs for each call, so two queued
    // under the same name run in two successive calls, in the order queued.
    const auto due = std::ranges::find(actions_, call, [](const auto& entry) { return entry.first; });
    if (due == actions_.end()) return;
    // The action leaves the list before it runs. It may therefore queue others or cause the same
    // call again without being run twice or upsetting the vector.
    const auto action = std::move(due->second);
    actions_.erase(due);
    action();
}

void GridFixture::During(const OwnerCall& name, std::function<void()> action) {
    actions_.emplace_back(name, std::move(action));
}

LRESULT GridFixture::Deliver(UINT message, WPARAM wParam, LPARAM lParam) const {
    return (windowless_ ? GridTarget{windowless_} : GridTarget{window_}).Deliver(message, wParam, lParam);
}

Grid& GridFixture::Engine() const {
    Grid* const grid = windowless_ ? windowless_ : Grid::FromWindow(window_);
    REQUIRE(grid);
    const Grid::Call call{*grid};
    grid->Layout().EnsureLayout();
    return *grid;
}

void GridFixture::MoveIntoWindow() {
    MakeWindow();
    Pump();
}

void GridFixture::Resize(SIZE size) {
    // Kept for a windowless grid too, because MakeWindow creates the window in this size.
    size_ = size;
    if (windowless_) return Send(msg::SetWindowlessRect, {0, 0, size.cx, size.cy});
    MoveWindow(window_, 0, 0, size.cx, size.cy, TRUE);
}

// Each handle is cleared before the grid is destroyed, so a nested call, or the later one from the
// destructor, finds nothing left to do.
void GridFixture::Destroy() {
    if (windowless_) WindowlessGridProc(std::exchange(windowless_, nullptr), WM_DESTROY, 0, 0);
    if (window_) DestroyWindow(std::exchange(window_, nullptr));
}

void GridFixture::ChangeView(const std::function<void(ViewOptions&)>& change) {
    // The current options are read first, so those that `change` does not touch keep their values.
    ViewOptions view = Send(msg::GetViewOptions);
    change(view);
    Send(msg::SetViewOptions, view);
}

Screenshot GridFixture::Capture() {
    Pump();
    return Screenshot{window_};
}

RECT GridFixture::CellRect(int column, int row) const {
    const Split& split = Engine().Splits().Addressed();
    return split.Geometry().GetCellRect(split.Columns().FindColumn(column), row);
}

POINT GridFixture::CellCenter(int column, int row) const {
    const RECT cell = CellRect(column, row);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

std::string GridFixture::ColumnOrder() const {
    std::string order;
    for (int position = 1; position <= Send(msg::GetColumnCount); ++position) {
        // Goes from position to column to caption: if column 3 has moved to position 2, the
        // columns come as 1, 3, 2, 4 and the result is "ACBD".
        order += Send(msg::GetColumnCaption, Send(msg::GetColumnAtPosition, position));
    }
    return order;
}

}  // namespace vtl::test
