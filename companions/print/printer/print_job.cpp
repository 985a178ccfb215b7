/*
 * Prints a request as one spooled document. The settings choose the printer, the device context
 * reports its real paper, and the paginator lays the list out on that paper before the document
 * starts. Pages are then drawn one by one in twips, repeated by this code for the copies. A
 * failure on the way is thrown as a `ReportFailure`, and the scope guard aborts the document.
 */
#include "companions/print/printer/print_job.h"

#include "companions/print/pages/page_painter.h"
#include "companions/print/pages/paginator.h"
#include "companions/print/printer/page_range.h"
#include "companions/print/printer/printer.h"
#include "companions/print/report_failure.h"
#include "framework/win32/scope_exit.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

constexpr char UntitledJob[] = "Vantle List";

/// The printer's paper, less the margins and whatever it cannot reach.
PageGeometry GeometryOn(HDC printer, const PrinterSettings& settings) {
    // Device pixels become twips by the resolution of their own axis, as the two may differ. At
    // 600 dots per inch, 5100 pixels are 5100 * 1440 / 600 = 12240 twips.
    const auto across = [&](int cap) {
        return MulDiv(GetDeviceCaps(printer, cap), TwipsPerInch, GetDeviceCaps(printer, LOGPIXELSX));
    };
    const auto down = [&](int cap) {
        return MulDiv(GetDeviceCaps(printer, cap), TwipsPerInch, GetDeviceCaps(printer, LOGPIXELSY));
    };
    PageGeometry geometry = settings.Geometry({across(PHYSICALWIDTH), down(PHYSICALHEIGHT)});
    // HORZRES and VERTRES measure only the printable area. Its offset moves it to where it lies on
    // the sheet, so that it can be cut with the margins.
    RECT reach{0, 0, across(HORZRES), down(VERTRES)};
    OffsetRect(&reach, across(PHYSICALOFFSETX), down(PHYSICALOFFSETY));
    IntersectRect(&geometry.content, &geometry.content, &reach);
    return geometry;
}

/// Makes the logical units twips from the corner of the paper.
bool MapToTwips(HDC printer) {
    // A printer's device origin is the corner of the printable area, not of the paper. The
    // negative viewport origin shifts logical (0, 0) back to the paper's corner, where the page
    // geometry counts from.
    return SetMapMode(printer, MM_ANISOTROPIC) && SetWindowExtEx(printer, TwipsPerInch, TwipsPerInch, nullptr) &&
           SetViewportExtEx(printer, GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY), nullptr) &&
           SetViewportOrgEx(printer, -GetDeviceCaps(printer, PHYSICALOFFSETX), -GetDeviceCaps(printer, PHYSICALOFFSETY),
                            nullptr);
}

void PrintPage(HDC printer, Paginator& pages, int page) {
    Ensure(StartPage(printer) > 0, ReportResult::PageFailed);
    Ensure(MapToTwips(printer), ReportResult::MappingFailed);
    PaintPage(printer, pages, page);
    Ensure(EndPage(printer) > 0, ReportResult::PageFailed);
}

void PrintRange(HDC printer, Paginator& pages, const PageRange& range, int timesEach) {
    // An open range such as "9-" has no end of its own, so the walk also stops at the first page
    // the list does not have.
    for (auto page = range.After(0); page && pages.HasPage(*page); page = range.After(*page)) {
        for (int time = 0; time < timesEach; ++time) PrintPage(printer, pages, *page);
    }
}

}  // namespace

void PrintPages(const PrintRequest& request) {
    namespace id = dispid::print_info;
    const PageRange range(request.printInfo.Text(id::RangeOfPages));
    const int copies = request.printInfo.Int(id::NumberOfCopies);
    const bool collate = request.printInfo.Bool(id::Collate);
    const PrinterSettings settings(request.printInfo);
    const OwnedDC printer = OpenPrinterDC(settings);
    Paginator pages(request, GeometryOn(printer.Get(), settings));
    // A range has at least one run and each ends at page 1 or later, so After(0) has a value.
    // Checking that page here keeps a document without pages from being started.
    Ensure(pages.HasPage(*range.After(0)), ReportResult::PageFailed);

    const std::string& caption = pages.Plan().list.caption.text;
    const DOCINFOA document{.cbSize = sizeof document, .lpszDocName = caption.empty() ? UntitledJob : caption.c_str()};
    // Cleared so that an ERROR_CANCELLED left by an earlier call cannot pass for the user's
    // cancelling.
    SetLastError(ERROR_SUCCESS);
    if (StartDocA(printer.Get(), &document) <= 0) {
        return Ensure(GetLastError() == ERROR_CANCELLED, ReportResult::PrinterFailed);
    }
    // Set only once the document has started. It stays armed through EndDoc, so a failure there
    // aborts the document too.
    ScopeExit withdraw([&] { AbortDoc(printer.Get()); });
    // Two copies of pages 1 to 3 come out as 1 2 3 1 2 3 when collated, else as 1 1 2 2 3 3.
    for (int round = 0; round < (collate ? copies : 1); ++round)
        PrintRange(printer.Get(), pages, range, collate ? 1 : copies);
    Ensure(EndDoc(printer.Get()) > 0, ReportResult::PrinterFailed);
    withdraw.Dismiss();
}

}  // namespace vtl
