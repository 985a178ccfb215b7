/*
 * Gives the program that loads this library its entry points: a version number, and the creation
 * and deletion of a report.
 */
#include "companions/print/report.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) vtl::ModuleInit(module);
    return TRUE;
}

int vtl::versionTabReport(int) { return TabReportVersion; }

vtl::TabReport* vtl::newTabReport(ReportDataProvider* provider, IUnknown* settings) {
    if (!provider) return nullptr;
    return GuardOr<TabReport*>(nullptr, [&] { return std::make_unique<Report>(*provider, settings).release(); });
}

// The cast relies on the report having come from newTabReport; null deletes nothing.
void vtl::deleteTabReport(TabReport* report) { const std::unique_ptr<Report> ended(static_cast<Report*>(report)); }
