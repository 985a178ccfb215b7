/*
 * Loads the print library when the first report is asked for, checks it, and keeps its entry
 * points for the whole process. NewReport is the call that starts loading; DeleteReport and Module
 * use only what is already there. The library's results are turned into the control's own error
 * codes at the end.
 */
#include "objects/printing/print_dll.h"

#include <atomic>

#include "framework/server/server_module.h"
#include "framework/win32/unique_handle.h"
#include "resources/errors.h"

namespace vtl {
namespace {

constexpr wchar_t LibraryFile[] = L"ruzazo7.dll";

// Two apartments that load at once store the same values. The module goes last: it says that the rest is there.
std::atomic<decltype(&newTabReport)> newReport;
std::atomic<decltype(&deleteTabReport)> deleteReport;
std::atomic<HMODULE> module;

// Answers null for a name that the library does not export, so Load has to test each pointer.
template <class Function>
Function* FindExport(const OwnedLibrary& library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library.Get(), name)));
}

/// Never through the search path, on which anybody might have put a file of that name.
OwnedLibrary LoadBesideServer() {
    const std::wstring server = ServerPath();
    const size_t separator = server.rfind(L'\\');
    // Without a folder there is no fallback to the bare file name, which would bring the search
    // path back in.
    if (separator == std::wstring::npos) return {};
    return OwnedLibrary(LoadLibraryW((server.substr(0, separator + 1) + LibraryFile).c_str()));
}

bool Load() {
    OwnedLibrary library = LoadBesideServer();
    if (!library) return false;
    const auto version = FindExport<decltype(versionTabReport)>(library, "versionTabReport");
    const auto make = FindExport<decltype(newTabReport)>(library, "newTabReport");
    const auto destroy = FindExport<decltype(deleteTabReport)>(library, "deleteTabReport");
    // The library is told the version wanted here and must answer with the same one. On any
    // refusal `library` goes out of scope and unloads the file, and nothing has been stored.
    if (!version || version(TabReportVersion) != TabReportVersion || !make || !destroy) return false;

    newReport = make;
    deleteReport = destroy;
    // Detaching keeps the library loaded after `library` is destroyed.
    module = library.Detach();
    return true;
}

}  // namespace

TabReport* PrintDll::NewReport(ReportDataProvider& provider, IUnknown* settings) {
    // A set `module` means that `newReport` was stored before it, so the pointer can be called
    // without a test of its own.
    return module || Load() ? newReport.load()(&provider, settings) : nullptr;
}

void PrintDll::DeleteReport(TabReport* report) {
    if (module) deleteReport.load()(report);
}

HMODULE PrintDll::Module() { return module; }

HRESULT MapPrintDllError(ReportResult result) {
    switch (result) {
        case ReportResult::Ok: return S_OK;
        case ReportResult::CannotInitialize: return error::InitializingPrintLibrary;
        case ReportResult::Reentered: return error::ReentrantPrintCall;
        case ReportResult::NoPrintInfo: return error::NoPrintInfo;
        case ReportResult::BadSettings: return error::CannotLoadPrinterSettings;
        case ReportResult::CannotOpenPrinter: return error::CannotOpenPrinter;
        case ReportResult::BadSequence: return error::BadExportSequence;
        case ReportResult::NoBookmark: return error::NoExportBookmark;
        case ReportResult::BadBookmark: return error::CannotGetExportBookmark;
        case ReportResult::MetafileFailed: return error::Metafile;
        case ReportResult::PrinterFailed: return error::Printer;
        case ReportResult::MappingFailed: return error::MappingMode;
        case ReportResult::PageFailed: return error::PrintPage;
        case ReportResult::FileFailed: return error::OutputFileAccess;
        // A result without a case above still becomes an error, never S_OK.
        default: return error::UnspecifiedPrintError;
    }
}

}  // namespace vtl
