/*
 * Runs the print preview as a modal dialog that holds a toolbar, a page view and a status bar.
 * Menu, buttons, keys and the wheel all end in OnCommand, which executes one command at a time and
 * then refreshes the status bar and the enabled commands. The paginator is dropped while printing
 * or exporting makes its own pass, and is built again when a page is next wanted. A failure in
 * opening or in a command is stored, closes the dialog and is raised from Run, while one in
 * printing or exporting is merely shown.
 */
#include "companions/print/preview/preview_window.h"

#include <commdlg.h>
#include <objsafe.h>

#include "companions/print/export/table_export.h"
#include "companions/print/pages/paginator.h"
#include "companions/print/preview/page_view.h"
#include "companions/print/preview/preview_commands.h"
#include "companions/print/printer/print_job.h"
#include "companions/print/report_failure.h"
#include "framework/server/server_module.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::print_info;

constexpr char DefaultCaption[] = "Print Preview";
// The steps must ascend, because zooming searches them by bisection and takes the first and the
// last as its limits.
constexpr int ZoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int DefaultScreenFill = 80;
constexpr int WholeScreen = 100;
constexpr SIZE LeastWindowPixels{320, 240};
constexpr int ZoomPanePixels = 80;

bool IsInSafeMode(IUnknown* control) {
    const auto safety = Query<IObjectSafety>(control, IID_IObjectSafety);
    DWORD supported = 0, enabled = 0;
    // A control without IObjectSafety, or one whose options cannot be read, counts as not being in
    // safe mode.
    return safety && SUCCEEDED(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled)) &&
           (enabled & INTERFACESAFE_FOR_UNTRUSTED_CALLER);
}

/// In pixels. What the settings leave at 0 follows from the share of the screen, and from centring the window.
RECT InitialPlacement(HWND owner, const Automated& printInfo) {
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcWork;
    const auto setting = [&](DISPID property, int otherwise) {
        const int value = printInfo.Int(property);
        return value > 0 ? value : otherwise;
    };
    // Without settings, a work area of 1920 by 1040 gives a window of 1536 by 832 at 80 percent,
    // placed 192 from its left and 104 from its top.
    const int fill = std::min(setting(id::PreviewInitScreenFill, DefaultScreenFill), WholeScreen);
    const auto length = [&](DISPID property, int least, int most) {
        // The upper limit is applied last, so on a screen smaller than the least size the screen
        // wins. std::clamp would not allow such crossed limits.
        return std::min(std::max(setting(property, most * fill / WholeScreen), least), most);
    };
    const int width = length(id::PreviewInitWidth, LeastWindowPixels.cx, Width(screen));
    const int height = length(id::PreviewInitHeight, LeastWindowPixels.cy, Height(screen));
    // A position counts from the corner of the work area and is capped at the free room, so the
    // window does not reach beyond it: 500 becomes 384 when 384 pixels are free.
    const auto offset = [&](DISPID property, int room) { return std::min(setting(property, room / 2), room); };
    const int left = screen.left + offset(id::PreviewInitPosX, Width(screen) - width);
    const int top = screen.top + offset(id::PreviewInitPosY, Height(screen) - height);
    return {left, top, left + width, top + height};
}

int WindowHeight(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return Height(rect);
}

/// Empty when the user cancels.
std::string AskForHtmlFile(HWND owner) {
    char path[MAX_PATH] = {};
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = owner,
                         .lpstrFilter = "Web pages (*.htm; *.html)\0*.htm;*.html\0",
                         .lpstrFile = path,
                         .nMaxFile = sizeof path,
                         .Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                         .lpstrDefExt = "htm"};
    return GetSaveFileNameA(&dialog) ? path : "";
}

const char* Describe(ReportResult failure) {
    switch (failure) {
        case ReportResult::CannotOpenPrinter: return "The printer could not be opened.";
        case ReportResult::FileFailed: return "The file could not be written.";
        default: return "The command could not be completed.";
    }
}

class PreviewWindow {
public:
    PreviewWindow(HWND owner, const PrintRequest& request)
        : owner_(owner),
          request_(request),
          geometry_(PrinterSettings(request.printInfo).Geometry()),
          pageOf_(request.printInfo.Text(id::PreviewPageOf)),
          caption_(request.printInfo.Text(id::PreviewCaption)) {
        if (caption_.empty()) caption_ = DefaultCaption;
        // The first pass starts before there is a window, so its failure goes straight to the
        // caller. It needs the geometry and the page text that are set above.
        Paginate();
    }

    void Run() {
        // Visible from the start: a dialog that is not would wait for its message loop to go idle before it shows.
        struct alignas(DWORD) {
            DLGTEMPLATE header{.style =
                                   WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | (WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX)};
            // The three zero words must follow the header directly, as the dialog manager reads on
            // from there.
            WORD noMenuClassOrTitle[3] = {};
        } const empty;
        InitCommonControls();
        DialogBoxIndirectParamA(ServerModule(), &empty.header, owner_, DialogProc, reinterpret_cast<LPARAM>(this));
        Ensure(outcome_ == ReportResult::Ok, outcome_);
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Some messages arrive before WM_INITDIALOG, when there is no pointer yet, and are left to
        // the default handling.
        if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
        auto* const preview = reinterpret_cast<PreviewWindow*>(GetWindowLongPtrA(window, DWLP_USER));
        if (!preview) return FALSE;
        switch (message) {
            // FALSE keeps the dialog manager from moving the focus, which Open has given to the
            // page view.
            case WM_INITDIALOG: preview->EndOnFailure(window, [&] { preview->Open(window); }); return FALSE;
            case WM_SIZE: GuardVoid([&] { preview->Arrange(); }); return TRUE;
            case WM_COMMAND:
                if (const auto command = PreviewCommands::CommandOf(LOWORD(wParam))) preview->OnCommand(*command);
                // Escape and the close box arrive as IDCANCEL and take the same way as the menu
                // command, so they too are ignored while a command runs.
                if (LOWORD(wParam) == IDCANCEL) preview->OnCommand(vnlMenuClose);
                return TRUE;
            default: return FALSE;
        }
    }

    /// The failure becomes that of the call that has opened the preview.
    template <class Step>
    void EndOnFailure(HWND window, Step step) {
        // The mark is set throughout the step, so that commands arriving in the meantime are
        // refused.
        const ScopedValue busy(busy_, true);
        outcome_ = Attempt(step);
        if (outcome_ != ReportResult::Ok) EndDialog(window, IDABORT);
    }

    void Open(HWND window) {
        const Automated& printInfo = request_.printInfo;
        window_ = window;
        SetWindowTextA(window_, caption_.c_str());
        // The commands and the status bar must exist before the view: Arrange runs on any WM_SIZE
        // during these steps and takes the presence of the view as the sign that the rest is
        // there.
        commands_.emplace(window_, printInfo,
                          printInfo.Bool(id::PreviewAllowFileOps) && !IsInSafeMode(request_.provider.GetOwner()));
        statusBar_ = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                                   nullptr, nullptr, nullptr);
        view_.emplace(window_, [this](int command) { OnCommand(PrintInfo_MenuConstants(command)); });
        if (const int zoom = printInfo.Int(id::PreviewInitZoom); zoom > 0) {
            // The initial zoom is limited to 10 to 400 percent but need not be one of the steps.
            view_->SetZoom(std::clamp(zoom, *std::begin(ZoomSteps), *std::rbegin(ZoomSteps)));
        }
        GoTo(1);

        const RECT place = InitialPlacement(owner_, printInfo);
        MoveWindow(window_, place.left, place.top, Width(place), Height(place), FALSE);
        // Maximizing comes after the placement, so that restoring the window returns it to that
        // size.
        if (printInfo.Bool(id::PreviewMaximize)) ShowWindow(window_, SW_SHOWMAXIMIZED);
        SetFocus(view_->Window());
    }

    void Arrange() {
        if (!view_) return;
        RECT client{};
        GetClientRect(window_, &client);
        // Both bars have to adapt to the new width first, because their heights decide what is
        // left for the view.
        SendMessageA(commands_->Toolbar(), TB_AUTOSIZE, 0, 0);
        SendMessageA(statusBar_, WM_SIZE, 0, 0);
        const int paneEnds[] = {Width(client) - ZoomPanePixels, -1};
        SendMessageA(statusBar_, SB_SETPARTS, std::size(paneEnds), reinterpret_cast<LPARAM>(paneEnds));
        const int top = WindowHeight(commands_->Toolbar());
        MoveWindow(view_->Window(), 0, top, Width(client), Height(client) - top - WindowHeight(statusBar_), TRUE);
        // The zoom of a fitted page changes with the window, and with it the status text and the
        // zoom commands.
        ShowState();
    }

    void ShowState() const {
        const int zoom = view_->Zoom();
        for (int pane = 0;
             const std::string& text : {WithPageNumbers(pageOf_, page_, pageCount_), std::to_string(zoom) + "%"}) {
            SendMessageA(statusBar_, SB_SETTEXTA, pane++, reinterpret_cast<LPARAM>(text.c_str()));
        }
        for (const auto command : {vnlMenuFirstPage, vnlMenuPreviousPage}) commands_->Enable(command, page_ > 1);
        for (const auto command : {vnlMenuNextPage, vnlMenuLastPage}) commands_->Enable(command, hasNextPage_);
        // These limits also protect Execute: beyond the last step or before the first, its search
        // would leave the array.
        commands_->Enable(vnlMenuZoomIn, zoom < *std::rbegin(ZoomSteps));
        commands_->Enable(vnlMenuZoomOut, zoom > *std::begin(ZoomSteps));
        commands_->Enable(vnlMenuWholePage, !view_->ShowsWholePage());
    }

    void Paginate() {
        pages_.emplace(request_, geometry_);
        if (MentionsPageCount(pageOf_)) pageCount_ = pages_->CountPages();
    }

    void GoTo(int page) {
        if (!pages_) Paginate();
        // A page past the end becomes the last one, which is how INT_MAX serves to ask for it.
        page_ = pages_->HasPage(page) ? page : pages_->CountPages();
        view_->ShowPage(*pages_, page_);
        hasNextPage_ = pages_->HasPage(page_ + 1);
    }

    /// The provider serves one pass at a time, so the preview gives up its own until another page is wanted.
    template <class Pass>
    void RunOwnPass(Pass pass) {
        // The pages must go before the new pass starts. The view can still paint and zoom
        // meanwhile, since it has its own recording.
        pages_.reset();
        if (const ReportResult result = Attempt(pass); result != ReportResult::Ok) {
            MessageBoxA(window_, Describe(result), caption_.c_str(), MB_ICONWARNING);
        }
    }

    void Export() {
        // The file is asked for first, so cancelling leaves the current pages untouched.
        const std::string path = AskForHtmlFile(window_);
        if (path.empty()) return;
        RunOwnPass([&] {
            RowWalker rows(request_.provider, request_.selector);
            ExportHtmlTable(Automated(request_.provider.GetOwner()), rows, path.c_str(), {});
        });
    }

    void Execute(PrintInfo_MenuConstants command) {
        switch (command) {
            case vnlMenuPrint: return RunOwnPass([&] { PrintPages(request_); });
            case vnlMenuExport: return Export();
            case vnlMenuClose: EndDialog(window_, IDOK); return;
            case vnlMenuFirstPage: return GoTo(1);
            case vnlMenuPreviousPage: return GoTo(page_ - 1);
            case vnlMenuNextPage: return GoTo(page_ + 1);
            case vnlMenuLastPage: return GoTo(INT_MAX);
            // From 60 percent the next step is 75, and from 100 it is 125.
            case vnlMenuZoomIn: return view_->SetZoom(*std::ranges::upper_bound(ZoomSteps, view_->Zoom()));
            // The step before the first one that is not smaller is taken: 60 goes to 50, and 100
            // to 75.
            case vnlMenuZoomOut: return view_->SetZoom(*std::prev(std::ranges::lower_bound(ZoomSteps, view_->Zoom())));
            case vnlMenuWholePage: return view_->SetZoom(std::nullopt);
            default: return;
        }
    }

    void OnCommand(PrintInfo_MenuConstants command) {
        // An event handler that pumps messages would bring us here in the middle of a page.
        if (busy_ || outcome_ != ReportResult::Ok || !commands_->IsEnabled(command)) return;
        const HCURSOR pointer = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        EndOnFailure(window_, [&] {
            Execute(command);
            // This is possible even after closing, because EndDialog does not destroy the window
            // until the dialog procedure has returned.
            ShowState();
        });
        SetCursor(pointer);
    }

    const HWND owner_;
    // The request is not copied and has to outlive the window.
    const PrintRequest& request_;
    const PageGeometry geometry_;
    const std::string pageOf_;
    std::string caption_;

    // Empty while a print or an export has the provider, and afterwards until GoTo needs pages
    // again.
    std::optional<Paginator> pages_;
    int page_ = 1;
    /// 0 unless the window shows it.
    int pageCount_ = 0;
    bool hasNextPage_ = false;

    HWND window_ = nullptr;
    HWND statusBar_ = nullptr;
    std::optional<PreviewCommands> commands_;
    std::optional<PageView> view_;
    bool busy_ = false;
    /// Stays a failure when the window cannot be made.
    ReportResult outcome_ = ReportResult::CannotInitialize;
};

}  // namespace

// Returns when the preview has been closed.
void ShowPreview(HWND owner, const PrintRequest& request) { PreviewWindow(owner, request).Run(); }

}  // namespace vtl
