#pragma once

#include <optional>

#include "companions/print/list/row_walker.h"

namespace vtl {

class Automated;
struct PrintRequest;

/// The library's report. Between calls it holds nothing but the place of an export that is under way.
class Report final : public TabReport {
public:
    /// Neither is counted, as both own the report. `settings` may be null.
    Report(ReportDataProvider& provider, IUnknown* settings) : provider_(provider), settings_(settings) {}

    ReportResult Preview(HWND owner, int selector) override;
    ReportResult Print(HWND owner, int selector) override;
    ReportResult DrawPage(HDC dc, int selector, int page) override;

    ReportResult ExportBegin(const std::uint8_t* bookmark, std::uint32_t length, int selector) override;
    ReportResult ExportRows(const char* outPath, bool append, int rows, const char* tableWidth) override;
    ReportResult ExportEnd() override;
    bool ExportEOF() override { return !exported_ || !exported_->HasRow(); }
    ReportResult GetNextBookmarkSize(std::uint32_t* size) override;
    ReportResult GetNextBookmarkData(std::uint8_t* buffer) override;
    ReportResult ExportToDelimitedFile(const char* outPath, int selector, const char* delimiter, const char* prefix,
                                       const char* suffix, bool headers) override;

    ReportResult GetSetting(DISPID dispid, VARIANT* value) override;
    ReportResult PutSetting(DISPID dispid, const VARIANT* value) override;
    int UnitsPerInch() override;
    ReportResult PageSetup(HWND owner, bool* cancelled) override;

private:
    /// Runs an operation that fires events, unless another is running for the same control.
    template <class Operation>
    ReportResult RunAlone(Operation operation);

    Automated PrintInfo() const;
    PrintRequest Request(int selector) const;
    void RequireExport(bool underWay) const;
    const std::vector<std::uint8_t>& NextBookmark() const;

    ReportDataProvider& provider_;
    IUnknown* const settings_;
    /// From `ExportBegin` to `ExportEnd`.
    std::optional<RowWalker> exported_;
};

}  // namespace vtl
