/*
 * Tests editors that the owner supplies: a callback told of each operation on the editor, and an
 * external editor object set for a column. FakeExternalEditor wraps a plain edit window and
 * records what it is asked, and its public fields let a test make it claim a wrong length or fail.
 * The tests check the order of operations, the text that reaches the cell, and that the window is
 * handed back as it was lent.
 */
#include "framework/win32/bstr.h"
#include "splits/editors/editing_fixture.h"

namespace vtl::test {
namespace {

using enum EditorOperation;
using Operations = std::vector<EditorOperation>;

/// An external editor whose window lies outside the grid's.
class FakeExternalEditor final : public ExternalEditorWrapper {
public:
    // The window belongs to this object and outlives the edit, so the tests can look at it after
    // the grid has let it go.
    explicit FakeExternalEditor(HWND parent)
        : window{CreateWindowExA(0, "edit", "", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr)} {}

    bool IsExtended() const override { return extended; }
    HRESULT Create(int, HWND* made) override { return *made = window.Get(), S_OK; }
    HRESULT GetTextLength(short* length) override { return *length = claimedLength, answer; }
    // The text is handed out even when the answer is a failure, so a caller that ignored the
    // result would be caught using it.
    HRESULT GetText(short, BSTR* text) override {
        char buffer[64]{};
        GetWindowTextA(window.Get(), buffer, sizeof(buffer));
        *text = Bstr{std::string_view{buffer}}.Detach();
        return answer;
    }
    HRESULT SetText(BSTR text) override { return SetWindowTextW(window.Get(), text), S_OK; }
    HRESULT SetModified(short on) override { return SendMessageA(window.Get(), EM_SETMODIFY, on, 0), S_OK; }
    HRESULT GetModified(short* on) override {
        return *on = SendMessageA(window.Get(), EM_GETMODIFY, 0, 0) != 0, answer;
    }
    HRESULT SetMaxLength(short length) override { return maxLength = length, S_OK; }
    HRESULT Select(short) override { return S_OK; }
    HRESULT Show() override { return ShowWindow(window.Get(), SW_SHOW), S_OK; }
    HRESULT Hide() override { return ShowWindow(window.Get(), SW_HIDE), S_OK; }
    HRESULT Move(int left, int top, int right, int bottom) override {
        // The rectangle asked for is recorded, but the window goes to x = 500 with the same size.
        // What is seen in the cell is then painted by the grid and not by this window.
        place = {left, top, right, bottom};
        return MoveWindow(window.Get(), 500, 0, right - left, bottom - top, FALSE), S_OK;
    }
    HRESULT Command(short code) override { return commands.push_back(code), S_OK; }
    HRESULT SetValue(VARIANT) override { return E_NOTIMPL; }
    HRESULT FormatValue(VARIANT, BSTR*) override { return E_NOTIMPL; }

    OwnedWindow window;
    std::vector<int> commands;
    RECT place{};
    short maxLength = 0;
    short claimedLength = 20;
    HRESULT answer = S_OK;
    /// Formats its own values.
    bool extended = false;
};

/// The pixels of a rectangle that are darker than mid grey, as text is.
int CountDarkPixels(const Screenshot& shown, const RECT& area) {
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Mid grey is 128 in each of three channels, so a sum below 3 * 128 = 384 counts as
            // dark.
            const COLORREF colour = shown.At({x, y});
            dark += colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 384;
        }
    }
    return dark;
}

TEST_CASE_FIXTURE(EditingFixture, "an editor callback sees the editor's life and supplies its text") {
    // A lambda without captures can still reach a static variable, which is how the callback finds
    // this test's list.
    static Operations* seen;
    Operations operations;
    seen = &operations;
    Send(msg::SetEditorCallback, [](EditorOperation operation, EditorExchange& exchange) {
        seen->push_back(operation);
        exchange.result = 42;
        if (operation == GetTextLength) exchange.a = 3;
        // lstrcpynA counts the terminating NUL in its limit, so the whole of "own" arrives only if
        // the grid passes a size of at least 4.
        if (operation == GetText) lstrcpynA(static_cast<char*>(exchange.b), "own", exchange.a);
        if (operation == Show) ShowWindow(exchange.window, SW_SHOW);
        return 0;
    });
    Type("x");
    CHECK(Send(msg::GetEditorResult, Editor()) == 42);
    CHECK(Send(msg::CommitEdit));
    CHECK(Cell() == "own");
    CHECK(Operations(operations.begin(), operations.begin() + 4) ==
          Operations{Create, BeforeSubclass, Created, BeginEdit});
    // The name is qualified because inside the test an unqualified Destroy would find the
    // fixture's method.
    CHECK(operations.back() == EditorOperation::Destroy);
    CHECK(GetFocus() == Window());
}

TEST_CASE_FIXTURE(EditingFixture, "an external editor finds its grid, and gets its window back as it was") {
    const auto external = std::make_shared<FakeExternalEditor>(Host());
    const HWND window = external->window.Get();
    const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
    Send(msg::SetColumnExternalEditor, 1, external);
    Send(msg::SetEditorMaxLength, 9);
    Type("x");
    REQUIRE(Editor() == window);
    CHECK(FindEditorHost(window) == Window());
    const RECT cell = MapRect(CellRect(1, 1), Window(), nullptr);
    CHECK(EqualRect(&external->place, &cell));
    CHECK(external->maxLength == 9);
    CHECK(external->commands == std::vector{0, 12, 1, 0x111, 9});

    SendMessageA(window, WM_CHAR, 'y', 0);
    // The window holds "xy" but claims one character, and the grid must keep to the claim. When
    // the calls fail, it must read an empty, unmodified text.
    external->claimedLength = 1;
    CHECK(Text() == "x");
    external->answer = E_FAIL;
    CHECK(Text() == "");
    CHECK_FALSE(Send(msg::IsEditModified));
    external->answer = S_OK;
    external->claimedLength = 2;

    SendMessageA(window, WM_KEYDOWN, VK_TAB, 0);
    CHECK(Cell() == "xy");
    CHECK(split.current.column == 2);
    CHECK(external->commands.back() == 11);
    // The grid replaced the window procedure while it used the editor. It must put the old one
    // back, as the window goes on living under its owner.
    CHECK(GetWindowLongPtrA(window, GWLP_WNDPROC) == procedure);
    CHECK_FALSE(GetWindow(window, GW_CHILD));
}

TEST_CASE_FIXTURE(EditingFixture,
                  "a card shows the value of an editor that formats its own, while the editor is away") {
    for (const FetchMode mode : {FetchMode::WhilePainting, FetchMode::Prefetch}) {
        CAPTURE(static_cast<int>(mode));
        ChangeView([](ViewOptions& view) { view.cardView = true; });
        Send(msg::SetFetchMode, mode);
        const auto external = std::make_shared<FakeExternalEditor>(Host());
        external->extended = true;
        Send(msg::SetColumnExternalEditor, 1, external);
        Type("x");
        REQUIRE(Editor() == external->window.Get());
        // The edit stays open but loses the focus, so the card has to paint the value itself.
        // FormatValue of the fake fails, and the text must show all the same.
        SetFocus(Host());
        InvalidateRect(Window(), nullptr, TRUE);
        const RECT text = grid.CurrentSplit().Geometry().GetCellTextRect(1, 1, false);
        CHECK(CountDarkPixels(Capture(), text) > 0);
        Send(msg::RemoveEditor);
    }
}

}  // namespace
}  // namespace vtl::test
