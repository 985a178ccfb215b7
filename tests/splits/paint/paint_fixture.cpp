/*
 * Prepares grids for paint tests and supplies a table of named scenes to paint. The constructor
 * sets a common look, and each scene is a function that changes a fixture further through
 * messages, styles and cell texts. Scenes build on one another by calling shared steps or by
 * chaining them with Combined, so a later step can override a setting of an earlier one. Scenes
 * also rely on the constructor's view options, which some of them switch off again.
 */
#include "splits/paint/paint_fixture.h"

#include <doctest.h>

#include "framework/graphics/bitmap_record.h"
#include "framework/graphics/device_context.h"

namespace vtl::test {
namespace {

constexpr COLORREF Grey = RGB(128, 128, 128);

void AddBands(PaintFixture& grid) {
    grid.Send(msg::SetCaption, "Caption gy");
    grid.Send(msg::SetRecordSelectors, 19, RecordSelectorMode::Show);
    grid.Send(msg::SetColumnFooters, true);
    grid.Send(msg::SetColumnFooterText, 2, "Sum gy");
    grid.Send(msg::SetRowDividerStyle, DividerStyle::Line);
}

void MakeFlat(PaintFixture& grid) {
    grid.ChangeView([](ViewOptions& view) { view.threeD = false; });
    AddBands(grid);
}

void AddSplit(PaintFixture& grid) {
    // The bands and the caption are set while there is only one split; what follows the insertion
    // then changes the second split's headings alone.
    AddBands(grid);
    grid.Send(msg::SetSplitCaption, "Split gy");
    grid.Send(msg::InsertSplit, 1);
    // The second keeps room below its caption for the first one's headings.
    grid.Send(msg::AddressSplit, 2);
    grid.Send(msg::SetColumnHeaders, false);
    // The address is changed back, so that steps chained after this one don't go on addressing the
    // second split.
    grid.Send(msg::AddressSplit, 0);
}

void MergeCells(PaintFixture& grid) {
    AddBands(grid);
    // Equal neighbours form runs of three, one and four rows, so the scene has merged cells of
    // different heights with a single cell between them.
    grid.SetTexts(2, {"x", "x", "x", "y", "z", "z", "z", "z"});
    grid.SetStyle(style_id::ColumnStyle, 2, style_mask::VerticalAlignment,
                  [](StyleRecord& style) { style.verticalAlignment = CellVerticalAlignment::Center; });
    grid.Send(msg::SetColumnMerge, 2, true);
    grid.Send(msg::SetAlternatingRowStyle, true);
}

void MixDividers(PaintFixture& grid) {
    using enum DividerStyle;
    // Replaces the plain line that AddBands sets, which is why AddBands comes first wherever the
    // two are combined.
    grid.Send(msg::SetRowDividerStyle, Raised);
    grid.Send(msg::SetFilterBar, true);
    grid.Send(msg::SetColumnFilterText, 2, "B*");
    int column = 0;
    // The number is raised before each use, so column 1 gets Raised, column 2 Inset, and so on up
    // to ForeColor for column 5.
    for (const DividerStyle style : {Raised, Inset, Thick, None, ForeColor}) {
        grid.Send(msg::SetColumnDividerStyle, ++column, style);
    }
    grid.Send(msg::SetColumnHeadDivider, 5, false);
    grid.Send(msg::SetMarquee, MarqueeKind::SolidCell);
}

void AddPicturesAndBorders(PaintFixture& grid) {
    AddBands(grid);
    grid.Send(msg::SetRowHeight, 30);
    for (int column = 1; column <= SceneSetup.columns; ++column) {
        // Names the fields that the function below fills in; the two have to be changed together.
        constexpr StyleMask Mask = style_mask::ForePicture | style_mask::ForePicturePosition | style_mask::BorderSize |
                                   style_mask::BorderType | style_mask::BorderColor | style_mask::Appearance;
        grid.SetStyle(style_id::ColumnStyle, column, Mask, [column](StyleRecord& style) {
            style.forePicture = SolidPicture(9, RGB(200, 0, 0));
            // The column number picks the variant. Column 1 gets position 0, appearance 1 and
            // border size 3, while column 5 gets position 4, appearance 0 and no border.
            style.forePicturePosition = static_cast<PicturePosition>(column - 1);
            style.appearance = static_cast<BorderAppearance>(column % 5);
            style.borderSize = column < 5 ? 3 : 0;
            style.borderType = border_side::Left | border_side::Right | border_side::Top | border_side::Bottom;
            style.borderColor = RGB(90, 140, 90);
        });
    }
}

void AddChoicesAndButtons(PaintFixture& grid) {
    grid.Send(msg::SetRowDividerStyle, DividerStyle::Line);
    grid.Send(msg::SetRecordSelectors, 19, RecordSelectorMode::CheckBoxes);
    grid.selectedRows = {2, 3};
    // Three different contents for one check box column; the rows further down keep the text they
    // had.
    grid.SetTexts(2, {"0", "-1", ""});
    grid.Present(2, ValuePresentation::CheckBox);
    grid.SetTexts(3, {"a", "b"});
    // The items are the very texts set on the line before, so each of the first two rows matches a
    // choice of its own.
    grid.Present(3, ValuePresentation::RadioButtons, {"a", "b"});
    grid.Send(msg::SetColumnWidth, 3, 100);
    grid.Send(msg::SetColumnButtonText, 4, true);
    grid.Send(msg::SetColumnButton, 5, true);
    for (const int column : {4, 5}) grid.Send(msg::SetColumnButtonAlways, column, true);
}

void Mirror(PaintFixture& grid) { grid.Send(msg::SetRightToLeft, true); }

// Runs the steps from left to right, as a fold over the comma operator does. Each list of steps
// yields an ordinary function with a scene's signature, so combinations can stand in the table
// beside single steps.
template <auto... Steps>
void Combined(PaintFixture& grid) {
    (Steps(grid), ...);
}

void WrapRows(PaintFixture& grid) {
    AddBands(grid);
    grid.Send(msg::SetColumnWidth, 3, 200);
    grid.Send(msg::SetMultipleLines, true);
    grid.Send(msg::SetMarquee, MarqueeKind::DottedRow);
}

void LeaveRoom(PaintFixture& grid) {
    AddBands(grid);
    // Fewer columns, with the rightmost one kept from stretching, leave space beside the cells,
    // while the small row count is there to leave space below them.
    for (const int column : {4, 5, 6}) grid.Send(msg::SetColumnVisible, column, false);
    grid.Send(msg::SetRowCount, 8);
    grid.Send(msg::SetExtendRightColumn, false);
    grid.ChangeView([](ViewOptions& view) { view.noEmptyRows = true; });
}

void AddOutline(PaintFixture& grid) {
    AddBands(grid);
    // The first three rows read "open" to match the callback below, which treats rows up to 3 as
    // an open group. Both have to change together.
    grid.SetTexts(1, {"open", "open", "open", "shut"});
    for (int column = 1; column <= SceneSetup.columns; ++column) {
        grid.Send(msg::SetColumnGroupLevel, column, column == 1 ? 1 : 2);
    }
    grid.Send(msg::SetGroupOutlineCallback, [](HWND, int row, int level, OutlineOperation, const CellText&) {
        const bool open = row <= 3;
        const unsigned group = outline::Shown | outline::HasChildren | (open ? outline::Expanded : 0);
        // On level 1 rows 1 to 3 are an expanded group, and later rows a collapsed one. On level 2
        // rows 1 to 3 are merely shown, and later rows return 0. The operation asked for plays no
        // part.
        return static_cast<int>(level == 1 ? group : open ? outline::Shown : 0);
    });
}

void FitLongTexts(PaintFixture& grid) {
    grid.Send(msg::SetRowHeight, 30);
    grid.Send(msg::SetRowDividerStyle, DividerStyle::Inset);
    // The same three texts go into four columns, so that the picture differs only by how each fits
    // them: column 1 as it is, 2 wrapped, 3 with an ellipsis, 4 at the bottom right.
    for (const int column : {1, 2, 3, 4}) grid.SetTexts(column, {"a text that is too long", "two\nlines", "short"});
    grid.Send(msg::SetColumnWrapText, 2, true);
    grid.SetStyle(style_id::ColumnStyle, 3, style_mask::Ellipsis,
                  [](StyleRecord& style) { style.flags = style_mask::Ellipsis; });
    grid.SetStyle(style_id::ColumnStyle, 4, style_mask::Alignment | style_mask::VerticalAlignment,
                  [](StyleRecord& style) {
                      style.alignment = CellAlignment::Right;
                      style.verticalAlignment = CellVerticalAlignment::Bottom;
                  });
    grid.SetStyle(style_id::ColumnStyle, 5, style_mask::BackPicture,
                  [](StyleRecord& style) { style.backPicture = SolidPicture(20, RGB(255, 220, 120)); });
    grid.Send(msg::SetMarquee, MarqueeKind::RaisedRow);
    grid.ChangeView([](ViewOptions& view) { view.hotTracking = true; });
}

void EraseFirst(PaintFixture& grid) {
    // The chained assignment clears both options, which the fixture's constructor had switched on.
    grid.ChangeView([](ViewOptions& view) { view.noErase = view.partialRows = false; });
    grid.Send(msg::SetMarquee, MarqueeKind::DottedCell);
}

}  // namespace

PaintFixture::PaintFixture(const GridSetup& setup) : GridFixture(setup) {
    ChangeView([](ViewOptions& view) { view.threeD = view.partialRows = view.noErase = view.fetchCellStyles = true; });
    // A stock font belongs to the system, so nobody has to delete it after the test.
    Deliver(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    Send(msg::SetRowLineColor, Grey);
    Send(msg::SetColumnLineColor, Grey);
    Send(msg::SetMarquee, MarqueeKind::HighlightRow);
    // The messages raised by the setup run before the record is emptied, so tests see only their
    // own calls.
    Pump();
    calls.clear();
}

// The caller's function gets a record whose target and mask are already filled in, and adds the
// values. Styles go to split 1 only, and a refused style ends the test at once, so a scene is
// never painted half set up.
void PaintFixture::SetStyle(int id, int column, StyleMask mask, const std::function<void(StyleRecord&)>& change) {
    StyleRecord style;
    style.id = id;
    style.split = 1;
    style.column = column;
    style.mask = mask;
    change(style);
    REQUIRE(Send(msg::SetStyle, style) == Status::Ok);
}

void PaintFixture::SetBackColor(int id, COLORREF color, int column) {
    SetStyle(id, column, style_mask::BackColor, [color](StyleRecord& style) { style.backColor = color; });
}

void PaintFixture::Present(int column, ValuePresentation presentation, std::initializer_list<const char*> items) {
    int index = 0;
    for (const char* item : items) {
        // Each item serves as both value and shown text, numbered from 0: {"a", "b"} gives items 0
        // and 1. Without items only the flags are sent.
        Send(msg::SetValueItem, column, {index++, CellText::FromText(item), CellText::FromText(item)});
    }
    Send(msg::SetValueItemFlags, column, {static_cast<std::uint32_t>(presentation)});
}

void PaintFixture::SetTexts(int column, std::initializer_list<const char*> fromFirstRow) {
    int row = 0;
    // The row is raised before use, so the first text goes to row 1. Rows past the end of the list
    // keep what they had.
    for (const char* text : fromFirstRow) cells[{column, ++row}] = CellText::FromText(text);
    // The texts are written straight into the fixture's own store, so the grid has to be told to
    // show the column again.
    Send(msg::RefreshColumn, column);
}

Screenshot PaintFixture::Repaint() {
    InvalidateRect(Window(), nullptr, TRUE);
    return Capture();
}

COLORREF PaintFixture::BackColorOf(int column, int row) {
    // Reads one pixel at mid-height, 4 pixels in from the right edge. The result is the back
    // colour only if no text, picture or border reaches that point.
    return Capture().At({CellRect(column, row).right - 4, CellCenter(column, row).y});
}

CellText SolidPicture(int size, COLORREF color) {
    const WindowDC screen{nullptr};
    const GdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(screen.Get(), size, size)};
    const GdiObject<HBRUSH> brush{CreateSolidBrush(color)};
    const RECT all{0, 0, size, size};
    // The context is a temporary that is gone at the end of this statement, so it no longer holds
    // the bitmap when the bits are read below. GDI can't reliably read a bitmap that is still
    // selected into a context.
    FillRect(BitmapDC{screen.Get(), bitmap.Get()}.Get(), &all, brush.Get());
    const BitmapRecord record = BitmapToRecord(bitmap.Get(), nullptr);
    // The length is passed along because picture data is binary and may contain zero bytes.
    return {record.data(), record.size(), CellKind::Picture};
}

std::span<const Scene> Scenes() {
    // Static, so the span that is returned stays valid after the function ends.
    static constexpr Scene All[] = {
        {"plain", [](PaintFixture&) {}},
        {"flat", MakeFlat},
        {"two splits", AddSplit},
        {"merged cells", MergeCells},
        {"dividers", Combined<AddBands, MixDividers>},
        {"flat dividers", Combined<MakeFlat, MixDividers>},
        {"pictures and borders", AddPicturesAndBorders},
        {"choices and buttons", AddChoicesAndButtons},
        {"wrapped rows", WrapRows},
        {"room to spare", LeaveRoom},
        {"erased first", Combined<MakeFlat, EraseFirst>},
        {"outline", AddOutline},
        {"long texts", FitLongTexts},
        {"mirrored splits", Combined<MergeCells, AddSplit, Mirror>},
        {"mirrored dividers", Combined<AddBands, MixDividers, Mirror>},
        {"mirrored choices", Combined<AddChoicesAndButtons, Mirror>},
        {"mirrored room", Combined<LeaveRoom, Mirror>},
    };
    return All;
}

}  // namespace vtl::test
