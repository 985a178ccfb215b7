#pragma once

#include "framework/automation/arguments.h"
#include "objects/printing/owned_report.h"

namespace vtl {

/// A control's export methods and properties. They take the arguments that a script gives, and record a failure as
/// the control's error.
class RowExport {
public:
    explicit RowExport(BoundControl& control) : control_(control), report_(control, nullptr) {}

    HRESULT ExportToFile(const Arguments& arguments);
    HRESULT ExportToDelimitedFile(const Arguments& arguments);

    HRESULT ExportBegin(const Arguments& arguments);
    HRESULT ExportRows(const Arguments& arguments);
    HRESULT ExportEnd();
    HRESULT GetExportEOF(Variant& value);
    HRESULT GetExportNextBookmark(Variant& value);

    /// Also ends an export that the application has left open.
    void ReleaseReport() { report_.ReleaseReport(); }

private:
    HRESULT Raise(ReportResult result);
    HRESULT RequireReport();
    HRESULT RequireFileAccess();
    HRESULT PrepareReport();
    HRESULT PrepareReportOnRows();

    BoundControl& control_;
    OwnedReport report_;
};

}  // namespace vtl
