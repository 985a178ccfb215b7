/*
 * Turns script calls into calls on the print library's report, and records what goes wrong as an
 * error of the control. The members that start an export make the report when there is none, while
 * those that continue one require it to exist already. A stepwise export runs from `ExportBegin`
 * through any number of `ExportRows` to `ExportEnd`; `ExportToFile` goes through the same three
 * steps in one call.
 */
#include "objects/printing/row_export.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "framework/win32/guard.h"
#include "objects/printing/print_dll.h"
#include "resources/errors.h"

namespace vtl {
namespace {

bool IsEmptyOr(const Variant& argument, VARTYPE type) { return argument.IsEmpty() || argument.vt == type; }

}  // namespace

// Callers pass success through here as well as failure, so `Ok` must map to a success code.
HRESULT RowExport::Raise(ReportResult result) { return control_.SetError(MapPrintDllError(result)); }

// Without a report no export can have been begun. Once there is one, the order of the calls is
// left to the report to judge.
HRESULT RowExport::RequireReport() { return report_ ? S_OK : Raise(ReportResult::BadSequence); }

HRESULT RowExport::RequireFileAccess() {
    return control_.IsInSafeMode() ? control_.SetError(error::NotAllowedInSafeMode) : S_OK;
}

// The report is made before design time is refused, so a library that cannot be loaded is the
// error reported first.
HRESULT RowExport::PrepareReport() {
    if (!report_.EnsureReport()) return control_.SetError(error::CannotLoadPrintLibrary);
    return control_.IsDesignTime() ? control_.SetError(CTL_E_SETNOTSUPPORTED) : S_OK;
}

HRESULT RowExport::PrepareReportOnRows() {
    VTL_RETURN_IF_FAILED(PrepareReport());
    return control_.Binding().Cursor() ? S_OK : control_.SetError(error::InvalidBookmark);
}

HRESULT RowExport::ExportToFile(const Arguments& arguments) {
    enum { OutPath, Append, Selector, TableWidth };
    VTL_RETURN_IF_FAILED(RequireFileAccess());
    VTL_RETURN_IF_FAILED(PrepareReportOnRows());
    // Puts the arguments in the order that `ExportRows` reads: its third is a row count, where
    // this method's third is the selector, already used up by `ExportBegin`.
    const std::vector<Variant> allRows{arguments[OutPath], arguments[Append], AllRemainingRows, arguments[TableWidth]};
    VTL_RETURN_IF_FAILED(Raise(report_->ExportBegin(nullptr, 0, RowSelectorOf(arguments[Selector]))));

    // The result is kept instead of returned at once, so that the export begun above is also ended
    // after a failed write.
    const HRESULT written = Guard([&] { return ExportRows(Arguments(allRows)); });
    const ReportResult ended = report_->ExportEnd();
    // The failure to write comes first; the result of ending is raised only when the rows were
    // written, and so cannot replace the earlier error.
    return FAILED(written) ? written : Raise(ended);
}

HRESULT RowExport::ExportToDelimitedFile(const Arguments& arguments) {
    enum { OutPath, Selector, Delimiter, Prefix, Suffix, Headers };
    VTL_RETURN_IF_FAILED(RequireFileAccess());
    VTL_RETURN_IF_FAILED(PrepareReport());
    if (arguments[OutPath].vt != VT_BSTR) return E_FAIL;
    return Raise(report_->ExportToDelimitedFile(arguments.Text(OutPath).Text(), RowSelectorOf(arguments[Selector]),
                                                arguments.Text(Delimiter).Text(), arguments.Text(Prefix).Text(),
                                                arguments.Text(Suffix).Text(), arguments.Bool(Headers)));
}

HRESULT RowExport::ExportBegin(const Arguments& arguments) {
    VTL_RETURN_IF_FAILED(PrepareReportOnRows());
    // A missing bookmark means the first row, but one that cannot be converted is an error and
    // does not fall back to it.
    if (!arguments.Has(0)) return Raise(report_->ExportBegin(nullptr, 0, vnlAllRows));
    const auto bookmark = control_.Binding().VariantToBookmark(arguments[0]);
    if (!bookmark) return control_.SetError(error::InvalidBookmark);
    return Raise(report_->ExportBegin(bookmark->Data(), bookmark->Length(), vnlAllRows));
}

HRESULT RowExport::ExportRows(const Arguments& arguments) {
    enum { OutPath, Append, Rows, TableWidth };
    VTL_RETURN_IF_FAILED(RequireFileAccess());
    VTL_RETURN_IF_FAILED(RequireReport());
    // Types must match exactly, with no conversion: a row count of 10 passes as `VT_I4` but not as
    // `VT_I2`. An empty argument passes too, except for the path.
    if (arguments[OutPath].vt != VT_BSTR || !IsEmptyOr(arguments[Append], VT_BOOL) ||
        !IsEmptyOr(arguments[Rows], VT_I4)) {
        return E_FAIL;
    }
    const int rows = arguments.Has(Rows) ? arguments.Long(Rows) : AllRemainingRows;
    return Raise(report_->ExportRows(arguments.Text(OutPath).Text(), arguments.Bool(Append), rows,
                                     arguments.Text(TableWidth).Text()));
}

HRESULT RowExport::ExportEnd() {
    VTL_RETURN_IF_FAILED(RequireReport());
    return Raise(report_->ExportEnd());
}

HRESULT RowExport::GetExportEOF(Variant& value) {
    VTL_RETURN_IF_FAILED(RequireReport());
    value = report_->ExportEOF();
    return S_OK;
}

HRESULT RowExport::GetExportNextBookmark(Variant& value) {
    VTL_RETURN_IF_FAILED(RequireReport());
    std::uint32_t size = 0;
    // The size is asked for first because the caller supplies the buffer, and the report writes
    // into it without being told its length.
    VTL_RETURN_IF_FAILED(Raise(report_->GetNextBookmarkSize(&size)));
    std::vector<std::uint8_t> bytes(size);
    VTL_RETURN_IF_FAILED(Raise(report_->GetNextBookmarkData(bytes.data())));
    value = control_.Binding().BookmarkToVariant(Blob(bytes));
    return S_OK;
}

}  // namespace vtl
