#include <doctest.h>

#include "controls/combo/vtl_combo.h"
#include "grid/api/grid_window.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

/// While it lives, the windows of one class are refused as they are made.
class RefusedWindows {
public:
    explicit RefusedWindows(const char* className) {
        refused_ = className;
        hook_ = SetWindowsHookExA(WH_CBT, OnWindowEvent, nullptr, GetCurrentThreadId());
    }
    RefusedWindows(const RefusedWindows&) = delete;
    RefusedWindows& operator=(const RefusedWindows&) = delete;
    ~RefusedWindows() { UnhookWindowsHookEx(hook_); }

private:
    static LRESULT CALLBACK OnWindowEvent(int code, WPARAM window, LPARAM details) {
        char name[64]{};
        if (code == HCBT_CREATEWND && GetClassNameA(reinterpret_cast<HWND>(window), name, sizeof name) &&
            lstrcmpiA(name, refused_) == 0) {
            return 1;
        }
        return CallNextHookEx(nullptr, code, window, details);
    }

    static inline const char* refused_ = nullptr;
    HHOOK hook_;
};

TEST_CASE("combo windows: a combo without a site reads the text that was set") {
    ComboFixture combo(NotOpened);
    combo.Fill(ComboFixture::Fruit);
    combo.Put("ListField", "Name");
    combo.Put("BoundColumn", "Code");
    combo.Put("Text", "Cherry");
    CHECK(combo.Get("Text") == "Cherry");
    CHECK(combo.Get("BoundText") == "30");
    combo.Put("Text", "Kiwi");
    CHECK(combo.Get("Text") == "Kiwi");

    // Sited later, its edit shows the same.
    combo.Open();
    combo.Settle();
    CHECK(combo.Get("Text") == "Kiwi");
    char shown[16]{};
    GetWindowTextA(combo.Edit(), shown, sizeof shown);
    CHECK(std::string(shown) == "Kiwi");
}

TEST_CASE("combo windows: a combo that cannot make its list or its edit leaves no window, and says so") {
    for (const char* part : {GridClassName, "Edit"}) {
        CAPTURE(part);
        ComboFixture combo(NotOpened);
        {
            const RefusedWindows refused(part);
            CHECK_THROWS_AS(combo.Site(), ScriptError);
            CHECK(combo.Window() == nullptr);
            combo.InitNew();
            CHECK(FAILED(combo.DoVerb(OLEIVERB_INPLACEACTIVATE)));
        }
        CHECK(combo.Window() == nullptr);
        CHECK(FindWindowExA(combo.form.Window(), nullptr, ComboWindowClass, nullptr) == nullptr);

        // Once the windows can be made, it shows as any combo does.
        combo.Show();
        combo.Fill(ComboFixture::Fruit);
        combo.Put("ListField", "Name");
        combo.Put("Text", "Fig");
        combo.Call("OpenCombo");
        combo.Settle();
        CHECK(combo.ListShows());
        CHECK(combo.Get("Text") == "Fig");
    }
}

}  // namespace
}  // namespace vtl::test
