#pragma once

#include "companions/print/printer/printer_settings.h"
#include "framework/win32/gdi.h"

namespace vtl {

/// The printer that the settings name, or the default one, set up as they say. `ReportResult::CannotOpenPrinter`
/// when there is none such.
OwnedDC OpenPrinterDC(const PrinterSettings& settings);

/// Shows the page setup dialog and takes over what the user chose; false when the user cancels.
[[nodiscard]] bool RunPageSetup(HWND owner, PrinterSettings& settings);

}  // namespace vtl
