// A small application that uses the controls through COM alone.
//
//     demo.exe                             runs until its form is closed
//     demo.exe --screenshot FILE [PAGE]    saves a picture of one page as a bitmap file, and ends

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "framework/win32/scope_exit.h"
#include "page.h"
#include "support/container/server_library.h"
#include "support/desktop/input.h"
#include "support/desktop/screenshot.h"

namespace vtl::demo {
namespace {

constexpr SIZE FormSize{900, 512};

constexpr struct {
    const char* title;
    void (*fill)(Page&);
} Pages[] = {{"Lists", FillListsPage}, {"Views", FillViewsPage}};

/// A form with a row of tabs, each of which shows a page.
class Application {
public:
    Application() {
        InitCommonControls();
        tabs_ = CreateWindowA(WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER, -2, 8, FormSize.cx + 4, 23,
                              form_.Window(), nullptr, nullptr, nullptr);
        SendMessageA(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        for (const auto& page : Pages) {
            TCITEMA tab{.mask = TCIF_TEXT, .pszText = const_cast<char*>(page.title)};
            SendMessageA(tabs_, TCM_INSERTITEMA, std::size(Pages), reinterpret_cast<LPARAM>(&tab));
        }
        form_.onMessage = [this](UINT message, WPARAM, LPARAM lParam) { return OnMessage(message, lParam); };
    }
    ~Application() { form_.onMessage = nullptr; }

    void Show(size_t index) {
        if (index >= std::size(Pages)) throw std::out_of_range("there is no such page");
        SendMessageA(tabs_, TCM_SETCURSEL, index, 0);
        Pages[index].fill(page_.emplace(form_));
    }

    void Run() { form_.Run(); }

    void SaveScreenshot(const std::string& path) const {
        test::Pump();
        if (!test::Screenshot(form_.Window()).Save(path)) throw std::runtime_error("cannot write " + path);
    }

private:
    bool OnMessage(UINT message, LPARAM lParam) {
        if (message == WM_COMMAND) return page_ && page_->OnCommand(reinterpret_cast<HWND>(lParam));
        if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != TCN_SELCHANGE) return false;
        Show(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
        return true;
    }

    test::Form form_{"Vantle List", FormSize};
    HWND tabs_ = nullptr;
    std::optional<Page> page_;
};

void Run(std::span<char*> arguments) {
    // An installer would have done this. The two companions serve every data mode but the bound one.
    for (const char* file : {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll"}) test::RegisterLibrary(file);
    Application application;
    const bool screenshot = arguments.size() >= 2 && std::string_view(arguments[0]) == "--screenshot";
    application.Show(screenshot && arguments.size() > 2 ? std::atoi(arguments[2]) : 0);
    screenshot ? application.SaveScreenshot(arguments[1]) : application.Run();
}

}  // namespace
}  // namespace vtl::demo

int main(int argc, char** argv) {
    OleInitialize(nullptr);
    const vtl::ScopeExit uninitialize([] { OleUninitialize(); });
    try {
        vtl::demo::Run(std::span(argv, argc).subspan(1));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
