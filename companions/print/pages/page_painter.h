#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Paginator;

/// Draws a page, counted from 1, on a device context whose logical units are twips from the corner of the paper.
/// The application's handlers draw in the same units. `ReportResult::PageFailed` when there is no such page.
void PaintPage(HDC dc, Paginator& pages, int page);

}  // namespace vtl
