/*
 * Carries out the calls of the report interface, each inside `Attempt`, so that failures leave as
 * a `ReportResult`. Work that fires events goes through `RunAlone`, which also refuses a second
 * operation for the same control. Settings are read from the `PrintInfo` anew on each call. An
 * export spans several calls: ExportBegin creates the row walker, ExportRows moves it on, and
 * ExportEnd drops it. While it exists, previewing, printing, drawing a page and the delimited
 * export answer `BadSequence`.
 */
#include "companions/print/report.h"

#include <set>

#include "companions/print/export/table_export.h"
#include "companions/print/pages/page_painter.h"
#include "companions/print/pages/paginator.h"
#include "companions/print/preview/preview_window.h"
#include "companions/print/printer/print_job.h"
#include "companions/print/printer/printer.h"
#include "companions/print/report_failure.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

/// The controls, of every apartment, for which an operation is running. Each `PrintInfo` has a report of its own, so
/// no report could tell by itself.
class BusyControls {
public:
    // False when the control is already in the set, which means that an operation is running for
    // it.
    bool Enter(IUnknown* control) {
        const auto locked = Lock();
        return controls_.insert(control).second;
    }

    void Leave(IUnknown* control) {
        const auto locked = Lock();
        controls_.erase(control);
    }

private:
    static void Unlock(SRWLOCK* lock) { ReleaseSRWLockExclusive(lock); }

    // The handle holds the lock until the caller's scope ends, so the set is touched only under
    // the lock.
    UniqueHandle<SRWLOCK*, Unlock> Lock() {
        AcquireSRWLockExclusive(&lock_);
        return UniqueHandle<SRWLOCK*, Unlock>(&lock_);
    }

    SRWLOCK lock_ = SRWLOCK_INIT;
    std::set<IUnknown*> controls_;
};

// Shared by all reports, hence the lock: their calls may come from different threads.
BusyControls busyControls;

}  // namespace

template <class Operation>
ReportResult Report::RunAlone(Operation operation) {
    return Attempt([&] {
        IUnknown* const control = provider_.GetOwner();
        // Comes before the guard below is set. A refused call must not reach Leave, or it would
        // remove the entry of the operation still running.
        Ensure(busyControls.Enter(control), ReportResult::Reentered);
        const ScopeExit leave([&] { busyControls.Leave(control); });
        operation();
    });
}

Automated Report::PrintInfo() const {
    Ensure(settings_ != nullptr, ReportResult::NoPrintInfo);
    return Automated(settings_);
}

PrintRequest Report::Request(int selector) const {
    RequireExport(false);
    return {provider_, PrintInfo(), selector};
}

ReportResult Report::Preview(HWND owner, int selector) {
    return RunAlone([&] { ShowPreview(owner, Request(selector)); });
}

ReportResult Report::Print(HWND, int selector) {
    return RunAlone([&] { PrintPages(Request(selector)); });
}

ReportResult Report::DrawPage(HDC dc, int selector, int page) {
    return RunAlone([&] {
        // The geometry comes from the stored paper and margins, without asking a printer.
        Paginator pages(Request(selector), PrinterSettings(PrintInfo()).Geometry());
        PaintPage(dc, pages, page);
    });
}

// Demands an exact match: `true` needs an export under way, and `false` needs that there is none.
void Report::RequireExport(bool underWay) const {
    Ensure(exported_.has_value() == underWay, ReportResult::BadSequence);
}

ReportResult Report::ExportBegin(const std::uint8_t* bookmark, std::uint32_t length, int selector) {
    return RunAlone([&] {
        RequireExport(false);
        // If the bookmark cannot be found, or anything throws, the walker is dropped again, and
        // ExportBegin can be called anew without an ExportEnd.
        ScopeExit abandon([&] { exported_.reset(); });
        exported_.emplace(provider_, selector);
        // A length of 0 leaves the walker where it starts, and `bookmark` is then not looked at.
        Ensure(length == 0 || exported_->MoveTo({{bookmark, bookmark + length}}), ReportResult::BadBookmark);
        abandon.Dismiss();
    });
}

ReportResult Report::ExportRows(const char* outPath, bool append, int rows, const char* tableWidth) {
    return RunAlone([&] {
        RequireExport(true);
        // Rows that may not have reached the file are still to be exported.
        const std::optional<RowPlace> start = exported_->HasRow() ? std::optional(exported_->Place()) : std::nullopt;
        // Runs while a failure is being thrown, when a second exception out of a destructor would
        // end the program. GuardVoid therefore wraps the move back. With no row at the start there
        // is no place to return to.
        ScopeExit rewind([&] { GuardVoid([&] { return start && exported_->MoveTo(*start); }); });
        ExportHtmlTable(Automated(provider_.GetOwner()), *exported_, outPath, {append, rows, tableWidth});
        rewind.Dismiss();
    });
}

ReportResult Report::ExportEnd() {
    return RunAlone([&] {
        RequireExport(true);
        exported_.reset();
    });
}

const std::vector<std::uint8_t>& Report::NextBookmark() const {
    RequireExport(true);
    Ensure(exported_->HasRow(), ReportResult::NoBookmark);
    return exported_->Place().bookmark;
}

// A caller asks for the size, provides a buffer of at least that many bytes, and then fetches the
// data. Both calls describe the walker's current row, so no ExportRows may come between them.
ReportResult Report::GetNextBookmarkSize(std::uint32_t* size) {
    return Attempt([&] { *size = static_cast<std::uint32_t>(NextBookmark().size()); });
}

ReportResult Report::GetNextBookmarkData(std::uint8_t* buffer) {
    return Attempt([&] { std::ranges::copy(NextBookmark(), buffer); });
}

ReportResult Report::ExportToDelimitedFile(const char* outPath, int selector, const char* delimiter, const char* prefix,
                                           const char* suffix, bool headers) {
    return RunAlone([&] {
        RequireExport(false);
        // Uses a walker of its own that lives for this call only, so `exported_` stays empty.
        RowWalker rows(provider_, selector);
        ExportDelimited(Automated(provider_.GetOwner()), rows, outPath, {delimiter, prefix, suffix, headers});
    });
}

ReportResult Report::GetSetting(DISPID dispid, VARIANT* value) {
    // Detach gives the value up to the caller, who then has to clear it.
    return Attempt([&] { *value = PrinterSettings(PrintInfo()).Get(dispid).Detach(); });
}

// Reads the whole set, changes one value and writes the whole set back. A value that is refused
// throws before the write, so the stored settings stay as they were.
ReportResult Report::PutSetting(DISPID dispid, const VARIANT* value) {
    return Attempt([&] {
        PrinterSettings settings(PrintInfo());
        settings.Put(dispid, *value);
        settings.StoreIn(PrintInfo());
    });
}

int Report::UnitsPerInch() { return TwipsPerInch; }

ReportResult Report::PageSetup(HWND owner, bool* cancelled) {
    return RunAlone([&] {
        PrinterSettings settings(PrintInfo());
        *cancelled = !RunPageSetup(owner, settings);
        // A cancelled dialog writes nothing.
        if (!*cancelled) settings.StoreIn(PrintInfo());
    });
}

}  // namespace vtl
