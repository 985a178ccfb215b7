// The view options, and the sizes and texts that the layout depends on.

#include <algorithm>
#include <optional>

#include "grid/api/setting_messages.h"
#include "grid/input/mouse_capture.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/paint/drawing.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "grid/window/grid_tips.h"
#include "splits/columns/split_column.h"
#include "splits/grouping/group_area.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// What `msg::GetRowHeight` adds to the height of a row's text.
constexpr int RowPadding = 2;
/// Far beyond any screen, and far below where sums of heights overflow.
constexpr int MaxRowHeight = 0xFFFFFF;

// Only the first time, so that the owner's own colours survive a change of appearance.
void ApplyButtonColorsOnce(Grid& grid) {
    // The flag is set by the same call that tests it, so each later call returns here.
    if (std::exchange(grid.colors.buttonColorsApplied, true)) return;
    GridStyles& styles = grid.Styles();
    for (GridStyle* style : {&styles.heading, &styles.footer, &styles.inactive}) {
        style->SetBackColor(SystemColor(COLOR_BTNFACE));
        style->SetForeColor(SystemColor(COLOR_BTNTEXT));
    }
}

// Compares the old options with those already in grid.view, so the caller must store the new ones
// first. Options that change the arrangement ask for a layout; the look of headings, caption and
// record selectors is invalidated only when none of those changed. Other differences do nothing
// here.
void ShowViewChange(Grid& grid, const ViewOptions& old) {
    const ViewOptions& view = grid.view;
    if (view.partialRows != old.partialRows || view.noEmptyRows != old.noEmptyRows || view.groupView != old.groupView) {
        grid.Layout().RequestLayout();
    } else if (view.threeD != old.threeD || view.hotTracking != old.hotTracking) {
        grid.AllSplits().InvalidateRowInAllSplits(rows::Heading);
        grid.Layout().InvalidateCaption();
        grid.AllSplits().InvalidateRecordSelectors();
    }
}

// Tips and a running mouse capture are stopped before the conversion, so that neither works on
// splits while they are being changed. The tips resume once the splits have their new kind.
void ChangeViewKind(Grid& grid) {
    grid.Tips().SuspendCellTips();
    if (grid.Capture().CaptureMode()) grid.Capture().EndCapture();
    grid.Splits().ConvertToViewKind();
    grid.Tips().ResumeCellTips();
}

void SetViewOptions(Grid& grid, ViewOptions view) {
    if (view.threeD) ApplyButtonColorsOnce(grid);
    const ViewOptions old = std::exchange(grid.view, view);
    ShowViewChange(grid, old);
    // Index 1 is the second split. Whenever the group view is on, even if it was on before, that
    // split loses its record selectors and a layout is requested. The pointer is null if the group
    // view is off or there is no second split.
    if (Split* const dataSplit = view.groupView ? grid.Splits().At(1) : nullptr) {
        dataSplit->options.recordSelectors = false;
        grid.Layout().RequestLayout();
    }
    // Comes last, when grid.view already holds the new kind for the conversion to read.
    if (view.Kind() != old.Kind()) ChangeViewKind(grid);
}

// The new object is stored and the open flag cleared before the old one collapses, so code that
// Collapse calls back into finds the grid's state already changed. Setting the same object again
// collapses nothing but still repaints. The old object is not deleted here.
void SetExpandObject(Grid& grid, ExpandObject* object) {
    ExpandObject* const old = std::exchange(grid.expand.object, object);
    if (old && old != object) {
        grid.expand.open = false;
        old->Collapse();
    }
    grid.Invalidate();
}

void AddView(GridRouter& router) {
    router.On(msg::GetViewOptions, [](Grid& grid) { return grid.view; });
    router.On(msg::SetViewOptions, SetViewOptions);
    router.On(msg::GetExpandObject, [](Grid& grid) { return grid.expand.object; });
    router.On(msg::SetExpandObject, SetExpandObject);
    // Any other word than those of the setter and the getter only repaints.
    router.OnRaw(msg::SetExpandObject.number, [](Grid& grid, WPARAM which, LPARAM) -> std::optional<LRESULT> {
        // An empty result leaves the message unanswered, so that words 0 and 1 go on to the typed
        // handlers.
        if (which == 0 || which == 1) return std::nullopt;
        grid.Invalidate();
        return 0;
    });
    router.On(msg::EnableCellTips,
              [](Grid& grid, const CellTipSettings& settings) { grid.Tips().EnableCellTips(settings); });
    router.On(msg::DisableCellTips, [](Grid& grid) { grid.Tips().DisableCellTips(); });
}

// The member pointer lets one pair of handlers serve any whole-number metric. The exchange hands
// back the old value, so going from 1 to 2 requests a layout and setting 2 again does not. The
// value is stored as given, without a range check.
template <class Getter, class Setter>
void AddMetric(GridRouter& router, Getter get, Setter set, int GridMetrics::*field) {
    router.On(get, [field](Grid& grid) { return grid.metrics.*field; });
    router.On(set, [field](Grid& grid, int value) {
        if (std::exchange(grid.metrics.*field, value) != value) grid.Layout().RequestLayout();
    });
}

// A negative extent stands for lines and a positive one for pixels, so 3 lines are stored as -3,
// and a negative argument becomes 0. The pixels are compared before and after, since a different
// stored value may come to the same height and then needs no layout.
void SetRowHeightLines(Grid& grid, int lines) {
    Extent& height = grid.metrics.rowHeight;
    const int before = height.GetPixels();
    height.SetValue(-std::max(lines, 0));
    if (height.GetPixels() != before) grid.Layout().RequestLayout();
}

void SetRawRowExtent(Grid& grid, std::uint32_t raw) {
    Extent& height = grid.metrics.rowHeight;
    if (static_cast<int>(raw) == height.Get(ExtentMode::Raw)) return;
    height.SetRaw(static_cast<int>(raw));
    // The cap can be applied only after SetRaw has taken the word apart. It limits heights in
    // pixels; a height in lines is negative and passes unchanged.
    height.SetValue(std::min(height.Value(), MaxRowHeight));
    grid.Layout().RequestLayout();
}

int GetRowHeight(Grid& grid) { return grid.metrics.rowHeight.GetPixels() + RowPadding; }

// The caller's height includes the padding and the stored one does not: 18 is stored as 16.
// Clamping comes before the subtraction, so 0 or 1 is raised to 2 and stored as 0. A negative
// result would be read as a number of lines.
void SetRowHeight(Grid& grid, int pixels) {
    if (pixels == GetRowHeight(grid)) return;
    grid.metrics.rowHeight.SetValue(std::clamp(pixels, RowPadding, MaxRowHeight) - RowPadding);
    grid.Layout().RequestLayout();
}

void AddSizes(GridRouter& router) {
    router.On(msg::GetRowHeight, GetRowHeight);
    router.On(msg::SetRowHeight, SetRowHeight);
    router.On(msg::GetRowLines, [](Grid& grid) { return grid.metrics.rowHeight.GetUnits(); });
    router.On(msg::SetRowLines, SetRowHeightLines);
    // The cast gives the raw form back as the same unsigned word that SetRawRowExtent takes.
    router.On(msg::GetRowExtent,
              [](Grid& grid, ExtentMode mode) { return static_cast<std::uint32_t>(grid.metrics.rowHeight.Get(mode)); });
    router.On(msg::SetRawRowExtent, SetRawRowExtent);
    AddMetric(router, msg::GetHeadLines, msg::SetHeadLines, &GridMetrics::headLines);
    AddMetric(router, msg::GetFootLines, msg::SetFootLines, &GridMetrics::footLines);
    AddMetric(router, msg::GetCardWidth, msg::SetCardWidth, &GridMetrics::cardWidth);
    AddMetric(router, msg::GetCardLabelWidth, msg::SetCardLabelWidth, &GridMetrics::cardLabelWidth);
}

void SetRowDividerStyle(Grid& grid, DividerStyle style) {
    const bool shaded = style == DividerStyle::Raised || style == DividerStyle::Inset;
    // The shaded styles fall back to a plain line on a screen without high colour. This comes
    // before the comparison below, so asking for Raised there a second time finds Line already set
    // and requests no layout.
    if (shaded && !ScreenHasHighColor()) style = DividerStyle::Line;
    if (std::exchange(grid.metrics.rowDividerStyle, style) == style) return;
    // Thick is stored with width 0 and not with the answer of DividerWidthOf, so code that reads
    // the width has to look at the style as well.
    grid.metrics.rowDividerWidth = style == DividerStyle::Thick ? 0 : DividerWidthOf(style);
    grid.Layout().RequestLayout();
}

// Any value other than None and Line becomes Inset, which may in turn become a line on a screen
// without high colour.
void SetSimpleRowDivider(Grid& grid, SimpleDivider divider) {
    if (divider == SimpleDivider::None) return SetRowDividerStyle(grid, DividerStyle::None);
    SetRowDividerStyle(grid, divider == SimpleDivider::Line ? DividerStyle::Line : DividerStyle::Inset);
}

void AddRowDividers(GridRouter& router) {
    router.On(msg::GetRowDividerStyle, [](Grid& grid) { return grid.metrics.rowDividerStyle; });
    router.On(msg::SetRowDividerStyle, SetRowDividerStyle);
    router.On(msg::SetSimpleRowDivider, SetSimpleRowDivider);
    router.On(msg::GetRowDividerWidth, [](Grid& grid) { return grid.metrics.rowDividerWidth; });
}

void SetCaption(Grid& grid, std::string_view text) {
    // Has to be worked out before the text is replaced. Going from an empty caption to "Sales"
    // adds the band and needs a layout; going from "Sales" to "Orders" only repaints it.
    const bool bandComesOrGoes = text.empty() != grid.captionText.empty();
    grid.captionText = text;
    if (bandComesOrGoes) return grid.Layout().RequestLayout();
    grid.Layout().InvalidateCaption();
}

// Even a text that becomes empty only repaints the area; no layout is requested, unlike for the
// caption.
void SetGroupAreaText(Grid& grid, std::string_view text) {
    grid.groupAreaText = text;
    grid.Layout().InvalidateGroupArea();
}

void AddCaptionAndGroups(GridRouter& router) {
    router.On(msg::GetCaption, [](Grid& grid) { return grid.captionText; });
    router.On(msg::SetCaption, SetCaption);
    router.On(msg::GetGroupAreaText, [](Grid& grid) { return grid.groupAreaText; });
    router.On(msg::SetGroupAreaText, SetGroupAreaText);
    router.On(msg::GetGroupColumnCount, [](Grid& grid) {
        // A pending layout may still change the count, so it is done before the count is read.
        grid.Layout().EnsureLayout();
        return grid.metrics.groupColumnCount;
    });
    router.On(msg::AddGroupColumn, [](Grid& grid, int column, int position) {
        return grid.Grouping().AddGroupColumn(column, position, false);
    });
    router.On(msg::RemoveGroupColumn,
              [](Grid& grid, int column) { return grid.Grouping().RemoveGroupColumn(column, false); });
    router.On(msg::ClearGroupColumns, [](Grid& grid) { return grid.Grouping().ClearGroupColumns(); });
}

}  // namespace

void AddViewMessages(GridRouter& router) {
    AddView(router);
    AddSizes(router);
    AddRowDividers(router);
    AddCaptionAndGroups(router);
}

}  // namespace vtl
