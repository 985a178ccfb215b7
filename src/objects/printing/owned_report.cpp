/*
 * Makes a report when one is first needed, ends it together with its data, and reads a method's
 * row selector.
 */
#include "objects/printing/owned_report.h"

#include "objects/printing/print_dll.h"
#include "resources/enumerations.h"

namespace vtl {

void OwnedReport::Deleter::operator()(TabReport* report) const { PrintDll::DeleteReport(report); }

bool OwnedReport::EnsureReport() {
    if (!report_) report_.reset(PrintDll::NewReport(provider_, settings_));
    return report_ != nullptr;
}

void OwnedReport::ReleaseReport() {
    report_.reset();
    provider_.CloseData();
}

int RowSelectorOf(const Variant& argument) {
    // Converts a copy, leaving the caller's argument alone; 70000 overflows VT_I2 and so selects
    // all rows.
    Variant selector = argument;
    return SUCCEEDED(selector.ChangeType(VT_I2)) ? selector.iVal : int{vnlAllRows};
}

}  // namespace vtl
