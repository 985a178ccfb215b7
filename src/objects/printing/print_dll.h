#pragma once

#include "objects/printing/report_interfaces.h"

namespace vtl {

/// The print library. It is loaded on first use from the server's own folder, and then stays for all controls.
class PrintDll {
public:
    /// Null when the library is missing or is not the right one; the next call looks again.
    [[nodiscard]] static TabReport* NewReport(ReportDataProvider& provider, IUnknown* settings);
    static void DeleteReport(TabReport* report);
    /// Null until it is loaded.
    static HMODULE Module();
};

/// S_OK, or the control error that stands for the library's result.
HRESULT MapPrintDllError(ReportResult result);

}  // namespace vtl
