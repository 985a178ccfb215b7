#pragma once

#include "companions/print/list/list_layout.h"
#include "companions/print/pages/cell_box.h"
#include "companions/print/printer/printer_settings.h"

namespace vtl {

/// Which rows are to be printed, and with which settings.
struct PrintRequest {
    ReportDataProvider& provider;
    Automated printInfo;
    int selector;
};

/// The page header or the page footer.
struct PageTitle {
    std::string text;
    FontLook font;
    bool ownerDraw = false;
    /// With the gap towards the list; 0 when there is none.
    int height = 0;
    int gap = 0;
};

/// A caption, or the headings or the footers.
struct Band {
    /// 0 when the list has none.
    int height = 0;
    bool repeated = false;

    /// `ownPage` is the one that has the band in any case: the first, or for the footers the last.
    int HeightOn(bool ownPage) const { return ownPage || repeated ? height : 0; }
};

/// All that is settled before the first row is read: what stands where on a page.
class PagePlan {
public:
    /// Margins that leave no room end the operation.
    PagePlan(const PrintRequest& request, const PageGeometry& geometry);

    /// The height that the rows of a page may take.
    int RoomForRows(bool firstPage) const;
    /// Applies draft quality.
    CellBox SetCell(CellLook look, CellContent content, int width);

    const PageGeometry geometry;
    Typesetter typesetter;
    ListLayout list;
    const bool draft;
    const bool variableRowHeight;
    const bool noClipping;

    PageTitle header;
    PageTitle footer;
    Band caption;
    Band splitCaptions;
    Band headings;
    Band footers;
    /// The columns of each subpage. There is always one, if only for the caption.
    std::vector<std::span<const LayoutColumn>> subpages;

private:
    void MeasureTitle(PageTitle& title);
    void MeasureBands();
    int LabelHeight(const Label& label, float lines);
    void BreakIntoSubpages();
};

/// Replaces \p by the page and \P by the number of pages.
std::string WithPageNumbers(std::string_view text, int page, int pages);
bool MentionsPageCount(std::string_view text);

}  // namespace vtl
