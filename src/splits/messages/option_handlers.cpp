// The messages that read and change a split's options.

#include <algorithm>
#include <optional>

#include "grid/api/messages.h"
#include "grid/paint/drawing.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/column_selection.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/messages/split_routers.h"
#include "splits/paint/split_invalidator.h"
#include "splits/scrolling/split_scroll_bars.h"
#include "splits/split.h"

namespace vtl {
namespace {

// A message that carries no value of its own and answers with a T.
template <class T>
using Getter = GridMessage<T(Unused, Unused)>;
// The new value travels in the first parameter, and the second is not used.
template <class T>
using Setter = GridMessage<void(T, Unused)>;
/// What has to follow when an option has changed.
using Reaction = void (*)(Split&);

// Runs once the option is stored, so it sees the new value: switching the option off clears the
// selected columns, and switching it on changes nothing else.
void DropForbiddenSelection(Split& split) {
    if (!split.options.allowColSelect) split.Selection().ClearColumnSelection(true);
}

// The remembered range is dropped before the layout is asked for, so that the layout does not
// start from a range that belonged to the former mode.
void RebuildHorizontalBar(Split& split) {
    split.ScrollBars().ForgetHorizontalRange();
    RequestLayout(split);
}

// W lets the message declare a first parameter of whatever type; the handler takes only the split
// and so leaves it out. The member pointer is captured by value, and the option is read anew for
// each message.
template <class T, class W>
void AddGetter(SplitRouter& router, GridMessage<T(W, Unused)> get, T SplitOptions::*option) {
    router.On(get, [option](Split& split) { return split.options.*option; });
}

// Registers both messages of an option that is a plain member of SplitOptions. The setter stores
// first and reacts second, since the reactions read the stored value.
template <class T>
void AddOption(SplitRouter& router, Getter<T> get, Setter<T> set, T SplitOptions::*option, Reaction react = nullptr) {
    AddGetter(router, get, option);
    router.On(set, [option, react](Split& split, T value) {
        // ChangeSetting has to stand on the left, as it is what stores the value. Setting true
        // over true therefore ends here without a layout or a repaint, and so does any change to
        // an option that has no reaction.
        if (ChangeSetting(split.options.*option, value) && react) react(split);
    });
}

// The reaction at the end of an entry is the choice to make when adding one: RequestLayout where
// bands, columns or bars may take other space, RepaintData where only the rows look different, and
// none where the value is just stored for whoever reads it next.
void AddPlainOptions(SplitRouter& router) {
    using O = SplitOptions;
    AddOption(router, msg::GetColumnHeaders, msg::SetColumnHeaders, &O::columnHeaders, RequestLayout);
    AddOption(router, msg::GetColumnFooters, msg::SetColumnFooters, &O::columnFooters, RequestLayout);
    AddOption(router, msg::GetAllowRowSizing, msg::SetAllowRowSizing, &O::allowRowSizing);
    AddOption(router, msg::GetSplitEditable, msg::SetSplitEditable, &O::allowEditing);
    AddOption(router, msg::GetSplitHoldsCurrentCell, msg::SetSplitHoldsCurrentCell, &O::holdsCurrentCell);
    AddOption(router, msg::GetSizingLocked, msg::SetSizingLocked, &O::sizingLocked, RequestLayout);
    AddOption(router, msg::GetExtendRightColumn, msg::SetExtendRightColumn, &O::extendRightColumn, RequestLayout);
    AddOption(router, msg::GetPartialRightColumn, msg::SetPartialRightColumn, &O::partialRightColumn, RequestLayout);
    AddOption(router, msg::GetAnchorRightColumn, msg::SetAnchorRightColumn, &O::anchorRightColumn);
    // Columns may be selected at the moment this is switched off, hence a reaction that clears
    // them.
    AddOption(router, msg::GetAllowColSelect, msg::SetAllowColSelect, &O::allowColSelect, DropForbiddenSelection);
    AddOption(router, msg::GetAllowColMove, msg::SetAllowColMove, &O::allowColMove);
    AddOption(router, msg::GetFetchRowStyle, msg::SetFetchRowStyle, &O::fetchRowStyle, RepaintData);
    AddOption(router, msg::GetAlternatingRowStyle, msg::SetAlternatingRowStyle, &O::alternatingRowStyle, RepaintData);
    AddOption(router, msg::GetSelectionMarginWidth, msg::SetSelectionMarginWidth, &O::recordSelectorMargin);
    // This bar has a remembered range to drop as well, while the vertical bar below needs no more
    // than a layout.
    AddOption(router, msg::GetHScrollMode, msg::SetHScrollMode, &O::horizontalBar, RebuildHorizontalBar);
    AddOption(router, msg::GetVScrollMode, msg::SetVScrollMode, &O::verticalBar, RequestLayout);
    AddOption(router, msg::GetScrollGroup, msg::SetScrollGroup, &O::scrollGroup, RequestLayout);
}

// Stores the kind and repaints the places where the current cell may show it: the filter bar when
// the cell is there, and the current row when the viewport has it. A current row that is scrolled
// out of view is left alone.
void SetMarqueeKind(Split& split, MarqueeKind kind) {
    split.options.marquee = kind;
    split.Editing().grown = false;
    if (split.current.inFilterBar) split.Invalidator().InvalidateRow(rows::FilterBar);
    const int row = split.OwnerGrid().currentRow;
    if (split.viewport.HasRow(row)) split.Invalidator().InvalidateRow(row);
}

// Options whose setters do more than store one value, or answer something, and so do not fit
// AddOption.
void AddBehaviour(SplitRouter& router) {
    AddGetter(router, msg::GetAllowColumnSizing, &SplitOptions::allowColumnSizing);
    // One message writes both options, so the order of messages matters. SetAllowRowSizing(false)
    // followed by SetAllowColumnSizing(true) leaves row sizing on; a sender that wants them to
    // differ has to send the row message last.
    router.On(msg::SetAllowColumnSizing, [](Split& split, bool allow) {
        split.options.allowColumnSizing = allow;
        split.options.allowRowSizing = allow;
    });
    router.On(msg::SetAllowRowSizingAtEdge, [](Split& split, bool on) { split.options.allowRowSizingAtEdge = on; });

    AddGetter(router, msg::GetSpringMode, &SplitOptions::springMode);
    // The value of the assignment is the answer, so the sender gets back what it has just set.
    router.On(msg::SetSpringMode, [](Split& split, bool on) { return split.options.springMode = on; });

    AddGetter(router, msg::GetMarquee, &SplitOptions::marquee);
    // Answers the kind itself when it was set already, and None after a change. Asking for None
    // thus gets None either way.
    router.On(msg::SetMarquee, [](Split& split, MarqueeKind kind) {
        if (kind == split.options.marquee) return kind;
        SetMarqueeKind(split, kind);
        return MarqueeKind::None;
    });
}

// A layout is needed only when the caption appears or disappears; another text in the same band
// needs just a repaint of it.
void SetCaption(Split& split, std::string_view text) {
    // Has to be read before the text is replaced, or the comparison below would see the new
    // caption twice.
    const bool hadCaption = !split.captionText.empty();
    split.captionText = text;
    // The two sides are opposite questions, so equal means that the band comes or goes. From "A"
    // to "" gives true and true, a layout; from "A" to "B" gives true and false, a repaint.
    if (hadCaption == text.empty()) return RequestLayout(split);
    split.Invalidator().InvalidateCaption();
}

// Moves the current cell into or out of the filter bar, keeping its column and the grid's current
// row. Without a filter bar the message has no effect.
void SetFilterBarCurrent(Split& split, bool current) {
    if (!split.HasFilterBar()) return;
    split.current.SetFilterBarCurrent(current);
    split.Editing().RemoveEditor(true);
    // Removing the editor can end the split, so this is asked before the split is used again.
    // SetCurrentCell gets the same column and row, since only the flag set above differs.
    if (!split.IsGone()) split.SetCurrentCell(split.current.column, split.OwnerGrid().currentRow);
}

/// Lays the filter bar out again, after showing or hiding it when `show` says which.
void RefreshFilterBar(Split& split, std::optional<bool> show) {
    // Without a value the option and the current cell stay as they are, and just the layout and
    // the removal of the editor follow.
    if (show) {
        split.options.filterBar = *show;
        // The current cell cannot stay in a bar that is gone.
        if (!*show) split.current.SetFilterBarCurrent(false);
    }
    // The layout is made at once rather than requested, unlike for most options here, so it is
    // done before the editor is removed and the current cell is set again.
    split.OwnerGrid().Layout().LayoutSplits();
    split.Editing().RemoveEditor(true);
    // A bar that has just been shown does not take the current cell: it stays in the rows until
    // SetFilterBarCurrent moves it.
    if (show && !split.IsGone()) SetFilterBarCurrent(split, false);
}

// Takes both routers because the filter bar's option is a setting, while the question whether the
// bar holds the current cell must wait for a requested layout.
void AddBands(SplitRouters& routers) {
    SplitRouter& router = routers.settings;
    router.On(msg::GetSplitCaption, [](Split& split) { return split.captionText; });
    router.On(msg::SetSplitCaption, SetCaption);
    AddGetter(router, msg::GetFilterBar, &SplitOptions::filterBar);
    // Only the lowest bit counts: 1 and 3 show the bar, 0 and 2 hide it.
    router.On(msg::SetFilterBar, [](Split& split, int show) { RefreshFilterBar(split, (show & 1) != 0); });
    // This form hands over no choice, so the bar keeps its state and is only laid out again.
    router.OnRaw(msg::SetFilterBar.number, [](Split& split, WPARAM, LPARAM) -> std::optional<LRESULT> {
        RefreshFilterBar(split, std::nullopt);
        return 0;
    });
    routers.laidOut.On(msg::GetFilterBarCurrent,
                       [](Split& split) { return split.HasFilterBar() && split.current.inFilterBar; });
    routers.laidOut.On(msg::SetFilterBarCurrent, SetFilterBarCurrent);
}

/// A sender may give any flag word, and only its low word and whether it is 0 tell.
RecordSelectorMode ModeOf(RecordSelectorMode flags) {
    const auto word = static_cast<std::uint32_t>(flags);
    // With 3 in the low word the high word decides: 0x00030003 gives CheckBoxes and 0x00000003
    // gives NoCheckBoxes. Otherwise 0 gives WidthOnly and anything else, such as 1, gives Show.
    if (LOWORD(word) == 3) return HIWORD(word) == 3 ? RecordSelectorMode::CheckBoxes : RecordSelectorMode::NoCheckBoxes;
    return word == 0 ? RecordSelectorMode::WidthOnly : RecordSelectorMode::Show;
}

/// Like a column, a record selector is between none and the widest a column may be.
int SoundSelectorWidth(int width) { return std::clamp(width, 0, SplitColumnList::MaxWidth); }

// Sets the width in every mode, then whether the selectors show and, for the two check box modes,
// options that belong to the whole grid. WidthOnly with an unchanged width ends early; the other
// modes ask for a layout even when nothing differs.
void SetRecordSelectors(Split& split, int width, RecordSelectorMode flags) {
    const RecordSelectorMode mode = ModeOf(flags);
    // Done before the comparison, so that a width of -5 counts as 0 and is no change when the
    // width is 0 already.
    width = SoundSelectorWidth(width);
    const bool resized = ChangeSetting(split.options.recordSelectorWidth, width);
    if (mode != RecordSelectorMode::WidthOnly) {
        split.options.recordSelectors = mode != RecordSelectorMode::NoCheckBoxes;
    } else if (!resized) {
        return;
    }
    // Show does not come in here, so it leaves the grid's check box setting as another message or
    // split has set it.
    if (mode == RecordSelectorMode::CheckBoxes || mode == RecordSelectorMode::NoCheckBoxes) {
        GridOptions& shared = split.OwnerGrid().options;
        shared.checkBoxSelectors = mode == RecordSelectorMode::CheckBoxes;
        // The shared width follows the mode: 20 with CheckBoxes shares 20, and NoCheckBoxes shares
        // 0 whatever width was sent.
        shared.sharedRecordSelectorWidth = shared.checkBoxSelectors ? width : 0;
    }
    RequestLayout(split);
}

void AddRecordSelectors(SplitRouter& router) {
    AddGetter(router, msg::GetShowRecordSelectors, &SplitOptions::recordSelectors);
    router.On(msg::SetShowRecordSelectors, [](Split& split, bool show) {
        if (ChangeSetting(split.options.recordSelectors, show)) RequestLayout(split);
    });
    AddGetter(router, msg::GetRecordSelectorWidth, &SplitOptions::recordSelectorWidth);
    router.On(msg::SetRecordSelectors, SetRecordSelectors);
    router.On(msg::GetSavedRecordSelectorWidth, [](Split& split) { return split.savedRecordSelectorWidth; });
    // The saved width is only kept for later, so it needs no layout, but it is held to the same
    // range as the width in use.
    router.On(msg::SetSavedRecordSelectorWidth,
              [](Split& split, int width) { split.savedRecordSelectorWidth = SoundSelectorWidth(width); });
    AddGetter(router, msg::GetSelectionMargin, &SplitOptions::rowSelectionMargin);
    router.On(msg::SetSelectionMargin, [](Split& split, bool on) {
        split.options.rowSelectionMargin = on;
        // The editor is not removed here but marked for removal at the next paint, also when the
        // option had this value already.
        split.Editing().removeAtNextPaint = true;
    });
}

// Goes by the width alone, so all styles that are wider than one share the answer ThreeD.
SimpleDivider Simplified(DividerStyle style) {
    switch (DividerWidthOf(style)) {
        case 0: return SimpleDivider::None;
        case 1: return SimpleDivider::Line;
        default: return SimpleDivider::ThreeD;
    }
}

// The way back from Simplified, as far as there is one: ThreeD stands for several styles and
// becomes Inset, or Line on a screen without high colour.
DividerStyle StyleOf(SimpleDivider divider) {
    if (divider == SimpleDivider::None) return DividerStyle::None;
    return divider == SimpleDivider::Line || !ScreenHasHighColor() ? DividerStyle::Line : DividerStyle::Inset;
}

/// Gives every column the style; true when a visible one changed.
bool SetDividerStyle(Split& split, DividerStyle style) {
    // Kept with the split too, because GetSimpleColumnDivider answers from here and does not ask
    // the columns.
    split.options.columnDividerStyle = style;
    SplitColumnList& columns = split.Columns();
    bool changed = false;
    for (int position = 1; position <= columns.GetCount(); ++position) {
        // The setter stands on the left so that hidden columns get the style as well. They do not
        // count as a change, since they take no part in the layout.
        if (columns.SetDividerStyle(position, style) && columns.IsVisible(position)) changed = true;
    }
    return changed;
}

/// Gives every column the colour; true when one changed.
bool SetDividerColour(Split& split, OLE_COLOR color) {
    split.options.columnDividerColor = color;
    bool changed = false;
    for (int position = 1; position <= split.Columns().GetCount(); ++position) {
        // A hidden column counts here, unlike for the style. Positions run from 1 to the count,
        // both included, and Find's result is used untested on the strength of that.
        if (ChangeSetting(split.Columns().Find(position)->vertColor, color)) changed = true;
    }
    return changed;
}

void AddCellDividers(SplitRouter& router) {
    router.On(msg::GetSimpleColumnDivider, [](Split& split) { return Simplified(split.options.columnDividerStyle); });
    router.On(msg::SetSimpleColumnDivider, [](Split& split, SimpleDivider divider) {
        // A style can change a divider's width and so needs a layout; a colour, below, needs just
        // a repaint.
        if (SetDividerStyle(split, StyleOf(divider))) RequestLayout(split);
    });
    AddGetter(router, msg::GetColumnLineColor, &SplitOptions::columnDividerColor);
    router.On(msg::SetColumnLineColor, [](Split& split, OLE_COLOR color) {
        if (SetDividerColour(split, color)) split.Invalidate();
    });
    AddGetter(router, msg::GetRowLineColor, &SplitOptions::rowDividerColor);
    router.On(msg::SetRowLineColor, [](Split& split, OLE_COLOR color) {
        if (ChangeSetting(split.options.rowDividerColor, color)) split.Invalidate();
    });
}

// Returns a reference so that the same function serves as the getter and as the place that
// ChangeSetting writes to. Every kind other than Line means the custom colour.
COLORREF& SplitDividerColor(Split& split, DividerColorKind kind) {
    return kind == DividerColorKind::Line ? split.options.dividerColor : split.options.customDividerColor;
}

// The divider lies to the left of the split's window, so the grid has to be repainted rather than
// the split. With the window's left at 200 and a width of 3 the band runs from 197 to 200; with a
// width of 0 it is empty.
void RepaintSplitDivider(Split& split) {
    RECT band = split.GetWindowRect();
    band.right = band.left;
    band.left -= split.options.dividerWidth;
    split.OwnerGrid().Invalidate(&band);
}

/// These setters answer whether the value was there already.
void AddSplitDivider(SplitRouter& router) {
    AddGetter(router, msg::GetOwnSplitDivider, &SplitOptions::ownDivider);
    router.On(msg::SetOwnSplitDivider, [](Split& split, bool own) {
        if (!ChangeSetting(split.options.ownDivider, own)) return true;
        RequestLayout(split);
        return false;
    });
    AddGetter(router, msg::GetSplitDividerStyle, &SplitOptions::dividerStyle);
    router.On(msg::SetSplitDividerStyle, [](Split& split, DividerStyle style) {
        if (!ChangeSetting(split.options.dividerStyle, style)) return true;
        // The width is derived only here, so the style must not be set without it. Thick is stored
        // with 0 instead of what DividerWidthOf gives.
        split.options.dividerWidth = style == DividerStyle::Thick ? 0 : DividerWidthOf(style);
        RequestLayout(split);
        return false;
    });
    router.On(msg::GetSplitDividerColor, SplitDividerColor);
    router.On(msg::SetSplitDividerColor, [](Split& split, DividerColorKind kind, OLE_COLOR color) {
        if (!ChangeSetting(SplitDividerColor(split, kind), color)) return true;
        RepaintSplitDivider(split);
        return false;
    });
}

/// Whether a bar is shown is for the layout to say.
void AddBarSizes(SplitRouter& router) {
    // Answers 0 while the bar is hidden, though the split keeps its width for when it shows again.
    router.On(msg::GetVScrollWidth,
              [](Split& split) { return split.viewport.showsVerticalBar ? split.VBarWidth() : 0; });
    router.On(msg::SetVScrollWidth, [](Split& split, int width) {
        // Compares with the width that is kept, not with what the getter answers. A hidden bar
        // that is 17 wide reads as 0, yet setting 17 changes nothing.
        if (width == split.VBarWidth()) return;
        split.SetVScrollWidth(width);
        RequestLayout(split);
    });
    router.On(msg::GetHScrollHeight,
              [](Split& split) { return split.viewport.showsHorizontalBar ? split.HBarHeight() : 0; });
    // Works like the width of the vertical bar: the kept height is compared, whether the bar shows
    // or not.
    router.On(msg::SetHScrollHeight, [](Split& split, int height) {
        if (height == split.HBarHeight()) return;
        split.SetHScrollHeight(height);
        RequestLayout(split);
    });
}

}  // namespace

// The bar sizes go to the laidOut router because their getters read the viewport, which a waiting
// layout may still change.
void AddSplitOptionHandlers(SplitRouters& routers) {
    AddPlainOptions(routers.settings);
    AddBehaviour(routers.settings);
    AddBands(routers);
    AddRecordSelectors(routers.settings);
    AddCellDividers(routers.settings);
    AddSplitDivider(routers.settings);
    AddBarSizes(routers.laidOut);
}

}  // namespace vtl
