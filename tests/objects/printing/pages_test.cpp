#include <doctest.h>

#include <commctrl.h>
#include <objsafe.h>

#include <winspool.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "companions/print/preview/preview_commands.h"
#include "objects/printing/report_interfaces.h"
#include "support/controls/list_fixture.h"
#include "support/desktop/screenshot.h"
#include "support/harness/dialogs.h"

namespace vtl::test {
namespace {

/// Rows of texts, given to the print library as a control's provider would give them. The layout is the list's.
class TextRows final : public ReportDataProvider {
public:
    TextRows(IUnknown* list, int count) : list_(list) {
        for (int row = 1; row <= count; ++row)
            rows_.push_back({std::to_string(row), "Row " + std::to_string(row), "x", "Note " + std::to_string(row)});
    }

    IUnknown* GetOwner() override { return list_; }
    HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD) override {
        // The list answers in twips where its container does not say otherwise.
        const auto toHimetric = [](float twips) { return MulDiv(static_cast<int>(twips), 2540, 1440); };
        *himetric = {toHimetric(container->x), toHimetric(container->y)};
        return S_OK;
    }
    bool OpenData() override {
        open_ = true;
        return MoveFirst();
    }
    bool MoveFirst() override { return Stand(0); }
    bool MoveNext() override { return open_ && Stand(at_ + 1); }
    bool MoveToBookmark(const VARIANT*) override { return false; }
    bool MoveToBookmarkBytes(const std::uint8_t* bytes, std::uint32_t length) override {
        int row = 0;
        return open_ && length == sizeof row && (std::memcpy(&row, bytes, sizeof row), Stand(row));
    }
    const char* GetCellText(int column) override {
        return open_ && at_ < std::ssize(rows_) && column >= 1 && column <= 4 ? rows_[at_][column - 1].c_str() : "";
    }
    bool CloseData() override {
        open_ = false;
        return true;
    }
    bool isDataOpen() override { return open_; }
    bool GetBookmarkSize(std::uint32_t* size) override {
        *size = sizeof at_;
        return open_;
    }
    bool GetBookmarkData(std::uint8_t* buffer) override {
        std::memcpy(buffer, &at_, sizeof at_);
        return open_;
    }
    bool GetBookmarkVariant(VARIANT* out) override {
        out->vt = VT_I4;
        out->lVal = at_;
        return open_;
    }
    bool FindLastRow() override { return open_; }
    bool IsAtLastRow() override { return at_ == std::ssize(rows_) - 1; }
    HMODULE GetModule() override { return nullptr; }
    bool FireOwnerDrawCellPrint(LONG, const VARIANT* bookmark, int, int column, int, int, int, int) override {
        drawnCells.push_back({column, bookmark->lVal});
        return column == 1;
    }
    bool FireOwnerDrawPage(LONG, bool header, int page, int pages, int, int, int, int, int, int, int, int) override {
        drawnTitles.push_back({header, page, pages});
        return true;
    }

    /// The column and row of each cell, and the header flag, page and total of each title, that the library asked for.
    std::vector<std::pair<int, int>> drawnCells;
    std::vector<std::tuple<bool, int, int>> drawnTitles;
    bool ContinuesGroup(int) override { return true; }

private:
    bool Stand(int row) {
        if (row < 0 || row >= std::ssize(rows_)) return false;
        at_ = row;
        return true;
    }

    IUnknown* const list_;
    std::vector<std::vector<std::string>> rows_;
    int at_ = 0;
    bool open_ = false;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
        std::string narrow;
        for (DWORD i = 0; i < text->emrtext.nChars; ++i) narrow += static_cast<char>(chars[i]);
        reinterpret_cast<std::vector<std::string>*>(context)->push_back(narrow);
    }
    return 1;
}

int CALLBACK CollectFont(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
        const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
        std::string face;
        for (const wchar_t* c = font->elfw.elfLogFont.lfFaceName; *c; ++c) face += static_cast<char>(*c);
        reinterpret_cast<std::set<std::string>*>(context)->insert(face);
    }
    return 1;
}

/// The texts that a metafile writes, in order.
std::vector<std::string> TextsOf(HENHMETAFILE metafile) {
    std::vector<std::string> texts;
    EnumEnhMetaFile(nullptr, metafile, CollectText, &texts, nullptr);
    return texts;
}

/// Draws every page of the report into a metafile of its own, and answers the texts of each and the faces of all.
std::vector<std::vector<std::string>> DrawPages(TabReport& report, std::set<std::string>* faces = nullptr) {
    std::vector<std::vector<std::string>> pages;
    for (int page = 1;; ++page) {
        const HDC screen = GetDC(nullptr);
        const HDC recorder = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
        SetMapMode(recorder, MM_ANISOTROPIC);
        SetWindowExtEx(recorder, 1440, 1440, nullptr);
        SetViewportExtEx(recorder, GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY), nullptr);
        ReleaseDC(nullptr, screen);
        const ReportResult drawn = report.DrawPage(recorder, vnlAllRows, page);
        const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
        if (drawn == ReportResult::Ok) pages.push_back(TextsOf(metafile));
        if (faces) EnumEnhMetaFile(nullptr, metafile, CollectFont, faces, nullptr);
        DeleteEnhMetaFile(metafile);
        if (drawn != ReportResult::Ok) {
            CHECK(drawn == ReportResult::PageFailed);
            return pages;
        }
        REQUIRE(page < 100);
    }
}

struct PrintLibrary {
    const ServerLibrary library{"ruzazo7.dll"};
    const decltype(&newTabReport) make = reinterpret_cast<decltype(&newTabReport)>(
        reinterpret_cast<void*>(GetProcAddress(library.Module(), "newTabReport")));
    const decltype(&deleteTabReport) destroy = reinterpret_cast<decltype(&deleteTabReport)>(
        reinterpret_cast<void*>(GetProcAddress(library.Module(), "deleteTabReport")));
};

TEST_CASE("Pages: every row is printed once, headings repeat, and the footer knows the total") {
    const PrintLibrary print;
    REQUIRE(static_cast<bool>(print.make));
    ListFixture list;
    list.Bind(1);
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Put("RepeatColumnHeaders", true);
    info.Put("PageFooter", R"(Page \p of \P)");
    info.Put("PageHeader", "Stock");

    constexpr int Rows = 150;
    TextRows rows(list.Unknown(), Rows);
    TabReport* const report = print.make(&rows, info.Dispatch());
    REQUIRE(report);

    std::map<std::string, int> printed;
    const auto pages = DrawPages(*report);
    print.destroy(report);

    TabReport* const exportsOnly = print.make(&rows, nullptr);
    CHECK(exportsOnly->Preview(nullptr, vnlAllRows) == ReportResult::NoPrintInfo);
    CHECK(exportsOnly->Print(nullptr, vnlAllRows) == ReportResult::NoPrintInfo);
    print.destroy(exportsOnly);

    REQUIRE(pages.size() >= 3);
    for (size_t page = 0; page < pages.size(); ++page) {
        CAPTURE(page);
        const auto& texts = pages[page];
        for (const std::string& text : texts) ++printed[text];
        CHECK(std::ranges::count(texts, "Name") == 1);
        CHECK(std::ranges::count(texts, "Stock") == 1);
        const std::string footer = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages.size());
        CHECK(std::ranges::count(texts, footer) == 1);
    }
    for (int row = 1; row <= Rows; ++row) CHECK(printed["Row " + std::to_string(row)] == 1);
}

TEST_CASE("Pages: owner-drawn cells and titles are left to the application") {
    const PrintLibrary print;
    ListFixture list;
    list.Bind(1);
    list.Put("Columns(1).OwnerDraw", true);
    list.Put("Columns(3).OwnerDraw", true);
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Put("PageHeader", "Stock");
    info.Put("PageHeaderOwnerDraw", true);
    info.Put("PageFooter", R"(\p of \P)");

    TextRows rows(list.Unknown(), 3);
    TabReport* const report = print.make(&rows, info.Dispatch());
    const auto pages = DrawPages(*report);
    print.destroy(report);
    REQUIRE(pages.size() == 1);
    const auto& texts = pages[0];
    // The application has drawn the names, and declined the notes.
    CHECK(std::ranges::count(texts, "Row 1") == 0);
    CHECK(std::ranges::count(texts, "Note 1") == 1);
    CHECK(std::ranges::count(texts, "Stock") == 0);
    CHECK(std::ranges::count(texts, "1 of 1") == 1);
    CHECK(rows.drawnCells == std::vector<std::pair<int, int>>{{1, 0}, {3, 0}, {1, 1}, {3, 1}, {1, 2}, {3, 2}});
    CHECK(rows.drawnTitles == std::vector<std::tuple<bool, int, int>>{{true, 1, 1}});
}

/// The text of a command in the window's menu.
std::string MenuItem(HWND window, PrintInfo_MenuConstants command) {
    char text[64] = "";
    const int length = GetMenuStringA(GetMenu(window), CommandIdentifier(command), text, sizeof text, MF_BYCOMMAND);
    return length > 0 ? std::string(text) : "(none)";
}

TEST_CASE("Pages: a font that is substituted is not used, in the cells nor in the titles") {
    const PrintLibrary print;
    ListFixture list;
    list.Bind(1);
    list.Put("Font.Name", "Liberation Serif");
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Put("PageHeader", "Stock");
    const auto facesUsed = [&] {
        TextRows rows(list.Unknown(), 3);
        TabReport* const report = print.make(&rows, info.Dispatch());
        std::set<std::string> faces;
        CHECK(DrawPages(*report, &faces).size() == 1);
        print.destroy(report);
        return faces;
    };
    CHECK(facesUsed().contains("Liberation Serif"));
    info.Call("SubstituteFont", {"liberation serif", "Liberation Mono"});
    const auto faces = facesUsed();
    CHECK_FALSE(faces.contains("Liberation Serif"));
    CHECK(faces.contains("Liberation Mono"));
}

std::string StatusText(HWND preview) {
    const HWND status = FindWindowExA(preview, nullptr, STATUSCLASSNAMEA, nullptr);
    char text[128] = "";
    if (status) SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

/// Lets the window show itself and paint.
void Settle(HWND window) {
    const DWORD until = GetTickCount() + 300;
    for (MSG message; GetTickCount() < until;) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(window, &message)) DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

void Command(HWND preview, PrintInfo_MenuConstants command) {
    SendMessageA(preview, WM_COMMAND, CommandIdentifier(command), 0);
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

TEST_CASE("Preview: it opens, pages and closes, and the list's current row stays") {
    ListFixture list;
    list.Bind(120);
    list.Put("Bookmark", list.Call("RowBookmark", {2}));
    const Value current = list.Get("Bookmark");
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Put("PreviewCaption", "Stock preview");
    info.Put("PageHeader", "Stock");
    info.Put("PageFooter", R"(\p / \P)");
    info.Put("RepeatColumnHeaders", true);
    info.Call("SetMenuText", {vnlMenuNextPage, "&Onward"});

    std::vector<std::string> statuses;
    {
        const ExpectedDialogs preview([&](HWND window) {
            statuses.push_back(StatusText(window));
            CHECK(MenuItem(window, vnlMenuNextPage) == "&Onward");
            CHECK(MenuItem(window, vnlMenuPrint) != "(none)");
            CHECK(MenuItem(window, vnlMenuExport) == "(none)");
            Command(window, vnlMenuNextPage);
            statuses.push_back(StatusText(window));
            Settle(window);
            CHECK(IsWindowVisible(window));
            CHECK(Screenshot(window).Save(BesideProgram("preview.bmp")));
            Command(window, vnlMenuLastPage);
            statuses.push_back(StatusText(window));
            Command(window, vnlMenuClose);
        });
        CHECK(info.TryCall("PrintPreview").Error() == 0);
        REQUIRE(preview.shown.size() == 1);
        CHECK(preview.shown[0].title == "Stock preview");
    }

    REQUIRE(statuses.size() == 3);
    CHECK(statuses[0].starts_with("Page 1 of "));
    CHECK(statuses[1].starts_with("Page 2 of "));
    const std::string total = statuses[0].substr(std::string("Page 1 of ").size());
    CHECK(statuses[2] == "Page " + total + " of " + total);
    CHECK(list.Get("Bookmark") == current);
    CHECK(FindWindowA(nullptr, "Stock preview") == nullptr);
}

/// The least description of a PostScript printer that takes one paper size.
constexpr char MinimalPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VANTLE.PPD"
*Manufacturer: "Vantle"
*Product: "(File)"
*PSVersion: "(3010) 0"
*ModelName: "Vantle File"
*ShortNickName: "Vantle File"
*NickName: "Vantle File"
*ColorDevice: False
*DefaultColorSpace: Gray
*LanguageLevel: "3"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "18 18 594 774"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
*DefaultResolution: 300dpi
)ppd";

/// A printer of this program's own, which writes what it is sent to a file, for as long as it lives.
class FilePrinter {
public:
    explicit FilePrinter(std::string file) : file_(std::move(file)) {
        DeleteFileA(file_.c_str());
        char folder[MAX_PATH] = "";
        DWORD needed = 0;
        GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed);
        std::ofstream(std::string(folder) + "\\vantle.ppd", std::ios::binary) << MinimalPpd;
        DRIVER_INFO_3A driver{.cVersion = 3,
                              .pName = const_cast<char*>(Driver),
                              .pDriverPath = const_cast<char*>("wineps.drv"),
                              .pDataFile = const_cast<char*>("vantle.ppd"),
                              .pConfigFile = const_cast<char*>("wineps.drv")};
        AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));
        PRINTER_INFO_2A printer{.pPrinterName = const_cast<char*>(Name),
                                .pPortName = file_.data(),
                                .pDriverName = const_cast<char*>(Driver),
                                .pPrintProcessor = const_cast<char*>("WinPrint"),
                                .pDatatype = const_cast<char*>("RAW"),
                                .Attributes = PRINTER_ATTRIBUTE_LOCAL};
        handle_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    }
    ~FilePrinter() {
        if (!handle_) return;
        CHECK(DeletePrinter(handle_));
        ClosePrinter(handle_);
        HANDLE gone = nullptr;
        CHECK_FALSE(OpenPrinterA(const_cast<char*>(Name), &gone, nullptr));
    }

    explicit operator bool() const { return handle_ != nullptr; }

    static constexpr char Name[] = "Vantle File Printer";
    static constexpr char Driver[] = "Wine PostScript Driver";

private:
    std::string file_;
    HANDLE handle_ = nullptr;
};

TEST_CASE("Printing: a job goes from start to end on a printer that writes to a file") {
    const std::string output = BesideProgram("printed.ps");
    const FilePrinter printer(output);
    REQUIRE(static_cast<bool>(printer));
    ListFixture list;
    list.Bind(60);
    const ScriptObject info = list.Object("PrintInfos(0)");
    info.Put("SettingsDeviceName", FilePrinter::Name);
    info.Put("PageFooter", R"(Page \p of \P)");
    // The spooler may write the file after the job has ended.
    const auto printed = [&] {
        DeleteFileA(output.c_str());
        CHECK(info.TryCall("PrintData").Error() == 0);
        std::string job;
        for (const DWORD until = GetTickCount() + 5'000; !job.ends_with("%%EOF\n") && GetTickCount() < until;
             Sleep(20)) {
            std::ifstream file(output, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            job = text.str();
        }
        return job;
    };
    const auto pagesIn = [](const std::string& job) {
        size_t pages = 0;
        for (size_t at = job.find("\n%%Page: "); at != std::string::npos; at = job.find("\n%%Page: ", at + 1)) ++pages;
        return pages;
    };
    const std::string whole = printed();
    CHECK(whole.starts_with("%!PS"));
    const size_t pages = pagesIn(whole);
    CHECK(pages >= 2);

    info.Put("RangeOfPages", "1");
    info.Put("NumberOfCopies", 3);
    CHECK(pagesIn(printed()) == 3);
    info.Put("RangeOfPages", "2-");
    info.Put("NumberOfCopies", 1);
    CHECK(pagesIn(printed()) == pages - 1);

    // The page setup dialog changes the settings only when the user accepts it.
    info.Put("SettingsMarginLeft", 1440);
    for (const int button : {IDCANCEL, IDOK}) {
        CAPTURE(button);
        const ExpectedDialogs setup(button);
        CHECK(info.TryCall("PageSetup").Error() == 0);
        CHECK(setup.shown.size() == 1);
        CHECK(info.Get("PageSetupCancelled") == (button == IDCANCEL));
        CHECK(info.Get("SettingsDeviceName") == FilePrinter::Name);
        CHECK(info.Get("SettingsMarginLeft") == 1440);
    }
}

TEST_CASE("Preview: the file commands are there only when allowed, and never for an untrusted list") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject info = list.Object("PrintInfos(0)");
    const auto exportCommand = [&] {
        std::string shown;
        const ExpectedDialogs preview([&](HWND window) {
            shown = MenuItem(window, vnlMenuExport);
            Command(window, vnlMenuClose);
        });
        CHECK(info.TryCall("PrintPreview").Error() == 0);
        return shown;
    };
    CHECK(exportCommand() == "(none)");
    info.Put("PreviewAllowFileOps", true);
    CHECK(exportCommand() != "(none)");
    const auto safety = Query<IObjectSafety>(list.Unknown(), IID_IObjectSafety);
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER) == S_OK);
    CHECK(exportCommand() == "(none)");
}

}  // namespace
}  // namespace vtl::test
