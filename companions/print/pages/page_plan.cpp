/*
 * Works out the fixed parts of the printed pages: the heights of header, footer and bands, and
 * which columns go on which subpage. The constructor reads the settings, measures the titles and
 * bands, and then breaks the columns; RoomForRows subtracts those heights from the page and so is
 * valid only afterwards. SetCell makes the boxes for labels and cells alike, which gives draft
 * quality one place to act. The functions at the end deal with the page number marks in titles.
 */
#include "companions/print/pages/page_plan.h"

#include "companions/print/report_failure.h"
#include "framework/win32/rect.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::print_info;

// The marks differ only in case, so they must be compared with case.
constexpr std::string_view PageMark = "\\p";
constexpr std::string_view PageCountMark = "\\P";
constexpr int TitleGap = 120;

PageTitle ReadTitle(const Automated& printInfo, DISPID text, DISPID font, DISPID ownerDraw, DISPID height) {
    // The gap stays 0 here; MeasureTitle sets it for a title whose height it works out itself.
    return {printInfo.Text(text), ReadFont(printInfo.Get(font)), printInfo.Bool(ownerDraw), printInfo.Int(height)};
}

}  // namespace

PagePlan::PagePlan(const PrintRequest& request, const PageGeometry& geometry)
    : geometry(geometry),
      typesetter(request.printInfo),
      list(request.provider),
      draft(request.printInfo.Bool(id::Draft)),
      variableRowHeight(request.printInfo.Bool(id::VariableRowHeight)),
      noClipping(request.printInfo.Bool(id::NoClipping)),
      header(ReadTitle(request.printInfo, id::PageHeader, id::PageHeaderFont, id::PageHeaderOwnerDraw,
                       id::PageHeaderHeight)),
      footer(ReadTitle(request.printInfo, id::PageFooter, id::PageFooterFont, id::PageFooterOwnerDraw,
                       id::PageFooterHeight)),
      caption{.repeated = request.printInfo.Bool(id::RepeatListHeader)},
      splitCaptions{.repeated = request.printInfo.Bool(id::RepeatSplitHeaders)},
      headings{.repeated = request.printInfo.Bool(id::RepeatColumnHeaders)},
      footers{.repeated = request.printInfo.Bool(id::RepeatColumnFooters)} {
    Ensure(!IsEmpty(geometry.content), ReportResult::PageFailed);
    // RoomForRows needs the heights of titles and bands, so the check on it comes last.
    MeasureTitle(header);
    MeasureTitle(footer);
    MeasureBands();
    BreakIntoSubpages();
    // The first page has each band that the list has, so no other page has less room.
    Ensure(RoomForRows(true) > 0, ReportResult::PageFailed);
}

/// A height that the application has set is taken as it is.
void PagePlan::MeasureTitle(PageTitle& title) {
    // A negative height becomes 0, which asks for measuring, and one beyond the page is cut to the
    // page.
    title.height = std::clamp(title.height, 0, Height(geometry.content));
    if (title.height > 0 || (title.text.empty() && !title.ownerDraw)) return;
    const int textHeight = typesetter.Set(title.text, title.font, Width(geometry.content)).Size().cy;
    title.gap = TitleGap;
    // At least one line, so that an owner-drawn title without text still gets room. A text of 240
    // makes a height of 360 with the gap.
    title.height = std::max(textHeight, typesetter.LineHeight(title.font)) + title.gap;
}

// Lines may be a fraction: 1.5 lines of 240 give 360, and 420 with the padding. With 0 lines the
// band is left out.
int PagePlan::LabelHeight(const Label& label, float lines) {
    // Twice the cells' padding sets the bands apart from the rows.
    return lines > 0 ? static_cast<int>(lines * typesetter.LineHeight(label.look.font)) + 4 * CellPadding.cy : 0;
}

void PagePlan::MeasureBands() {
    // The highest label sets the height of its band. The columns of all subpages take part, so a
    // band is equally high on each.
    const auto fit = [&](Band& band, const Label& label, float lines) {
        band.height = std::max(band.height, LabelHeight(label, lines));
    };
    if (!list.caption.text.empty()) fit(caption, list.caption, 1);
    for (const LayoutColumn& column : list.columns) {
        if (const Label& label = list.splitCaptions.at(column.split); !label.text.empty()) fit(splitCaptions, label, 1);
        fit(headings, column.heading, list.headingLines);
        fit(footers, column.footer, list.footerLines);
    }
}

void PagePlan::BreakIntoSubpages() {
    const int pageWidth = Width(geometry.content);
    auto first = list.columns.begin();
    int used = 0;
    for (auto column = first; column != list.columns.end(); ++column) {
        column->width = std::min(column->width, pageWidth);
        // On a page of 9000, columns of 4000, 4000 and 3000 give a first subpage with two columns
        // and a second with one. A column is never wider than the page by now, so no subpage is
        // closed empty.
        if (used + column->width > pageWidth) {
            // The spans point into list.columns, which must not be resized from here on.
            subpages.emplace_back(std::exchange(first, column), column);
            used = 0;
        }
        used += column->width;
    }
    // Runs for a list without columns too: Paginator divides by the number of subpages, which must
    // not be 0.
    subpages.emplace_back(first, list.columns.end());
}

int PagePlan::RoomForRows(bool firstPage) const {
    // Any page may turn out to be the last, so each keeps room for the footers.
    return Height(geometry.content) - header.height - footer.height - caption.HeightOn(firstPage) -
           splitCaptions.HeightOn(firstPage) - headings.HeightOn(firstPage) - footers.height;
}

CellBox PagePlan::SetCell(CellLook look, CellContent content, int width) {
    if (draft) {
        // Without its fill, a light text could not be read.
        look.foreColor = Ink;
        look.backColor = Paper;
        // A check box is kept in a draft, as it is drawn with lines.
        look.foregroundPicture = look.backgroundPicture = content.picture = nullptr;
    }
    return CellBox(typesetter, std::move(look), std::move(content), width);
}

std::string WithPageNumbers(std::string_view text, int page, int pages) {
    std::string result;
    while (!text.empty()) {
        const bool isPage = text.starts_with(PageMark);
        const bool isMark = isPage || text.starts_with(PageCountMark);
        // A double-byte character is taken whole, as its second byte may equal a backslash and
        // would pass for the start of a mark. A lead byte at the very end counts as one.
        const size_t length = isMark || IsDBCSLeadByte(text.front()) ? std::min<size_t>(2, text.size()) : 1;
        // For page 3 of 12, "\p of \P" becomes "3 of 12".
        result += isMark ? std::to_string(isPage ? page : pages) : std::string(text.substr(0, length));
        text.remove_prefix(length);
    }
    return result;
}

bool MentionsPageCount(std::string_view text) { return text.find(PageCountMark) != std::string_view::npos; }

}  // namespace vtl
