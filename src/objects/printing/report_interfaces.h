#pragma once

#include <cstdint>

#include "framework/win32/platform.h"

// What the controls and the print library know of each other. The order of the operations is part of the interface.
// Each side frees what it has made, no exception crosses, and texts are in the ANSI code page and never null.

namespace vtl {

inline constexpr int TabReportVersion = 7023;

enum class ReportResult : std::int32_t {
    Ok,
    Unspecified,
    CannotInitialize,
    Reentered,
    NoPrintInfo,
    BadSettings,
    CannotOpenPrinter,
    BadSequence,
    NoBookmark,
    BadBookmark,
    MetafileFailed,
    PrinterFailed,
    MappingFailed,
    PageFailed,
    FileFailed,
};

/// The row count of `TabReport::ExportRows` that stands for all that remain.
inline constexpr int AllRemainingRows = -1;

/// A control's rows, walked without moving its current row. While the data is closed, every move and read fails.
class ReportDataProvider {
public:
    /// The control, uncounted. It owns a report, so a report must not hold it between calls.
    virtual IUnknown* GetOwner() = 0;
    virtual HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) = 0;

    /// Opens on the first row. A list without rows answers false and is open all the same.
    virtual bool OpenData() = 0;
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    /// Takes a bookmark in the application's form.
    virtual bool MoveToBookmark(const VARIANT* bookmark) = 0;
    virtual bool MoveToBookmarkBytes(const std::uint8_t* bytes, std::uint32_t length) = 0;
    /// Formatted, but not translated by value items. Columns count from 1. Valid until the next call.
    virtual const char* GetCellText(int column) = 0;
    virtual bool CloseData() = 0;
    virtual bool isDataOpen() = 0;

    virtual bool GetBookmarkSize(std::uint32_t* size) = 0;
    virtual bool GetBookmarkData(std::uint8_t* buffer) = 0;
    /// Overwrites `*out`, which the caller clears.
    virtual bool GetBookmarkVariant(VARIANT* out) = 0;
    /// Prepares `IsAtLastRow`, and stays on the row.
    virtual bool FindLastRow() = 0;
    virtual bool IsAtLastRow() = 0;
    /// The print library's.
    virtual HMODULE GetModule() = 0;

    /// Whether the application has drawn the cell. The split and the column count from 0.
    virtual bool FireOwnerDrawCellPrint(LONG dc, const VARIANT* bookmark, int split, int column, int left, int top,
                                        int right, int bottom) = 0;
    virtual bool FireOwnerDrawPage(LONG dc, bool header, int page, int pages, int group, int groups, int subpage,
                                   int subpages, int left, int top, int right, int bottom) = 0;
    /// False for the first row of a group at that level, which counts from 0.
    virtual bool ContinuesGroup(int level) = 0;

protected:
    ~ReportDataProvider() = default;
};

/// Prints and exports a provider's rows. A selector is one of `RowSelectorConstants`.
class TabReport {
public:
    /// Returns when the user has closed the window.
    virtual ReportResult Preview(HWND owner, int selector) = 0;
    virtual ReportResult Print(HWND owner, int selector) = 0;
    /// Draws one page, counted from 1, with a logical unit to the twip. `PageFailed` when there is no such page.
    virtual ReportResult DrawPage(HDC dc, int selector, int page) = 0;

    /// Without a bookmark, at the first row.
    virtual ReportResult ExportBegin(const std::uint8_t* bookmark, std::uint32_t length, int selector) = 0;
    virtual ReportResult ExportRows(const char* outPath, bool append, int rows, const char* tableWidth) = 0;
    virtual ReportResult ExportEnd() = 0;
    virtual bool ExportEOF() = 0;
    virtual ReportResult GetNextBookmarkSize(std::uint32_t* size) = 0;
    virtual ReportResult GetNextBookmarkData(std::uint8_t* buffer) = 0;
    virtual ReportResult ExportToDelimitedFile(const char* outPath, int selector, const char* delimiter,
                                               const char* prefix, const char* suffix, bool headers) = 0;

    /// The members of `PrintInfo` that are kept inside its `Settings`. A get overwrites `*value`.
    virtual ReportResult GetSetting(DISPID dispid, VARIANT* value) = 0;
    virtual ReportResult PutSetting(DISPID dispid, const VARIANT* value) = 0;
    virtual int UnitsPerInch() = 0;
    virtual ReportResult PageSetup(HWND owner, bool* cancelled) = 0;

protected:
    ~TabReport() = default;
};

// The library's exports, which the controls find by name.
extern "C" {
/// Answers the library's own version.
int versionTabReport(int version);
/// `settings` is a `PrintInfo`, or null for a report that only exports. Both arguments must outlive the report.
TabReport* newTabReport(ReportDataProvider* provider, IUnknown* settings);
void deleteTabReport(TabReport* report);
}

}  // namespace vtl
