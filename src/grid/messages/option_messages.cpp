// The grid's switches and stored values.

#include <optional>

#include "grid/api/editing_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/setting_messages.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_broadcast.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/mouse/split_mouse.h"
#include "splits/scrolling/split_scroller.h"
#include "splits/split.h"

namespace vtl {
namespace {

/// Adds the messages that read and write fields of `GridOptions`.
class OptionTable {
public:
    using Reaction = void (*)(Grid&);

    // Keeps just a reference, so copies of the table are cheap and add to the same router.
    explicit OptionTable(GridRouter& router) : router_(router) {}

    /// A setter that has a result answers the previous value. `changed` runs when the value differs from that.
    template <class Setter, class T>
    void Add(Setter set, T GridOptions::*field, Reaction changed = nullptr) {
        router_.On(set, [field, changed](Grid& grid, T value) {
            // The new value is in place before the reaction runs, and reactions such as
            // RewrapWhenLinesAreTurnedOn read the options. Setting the same value again stores it
            // but starts no reaction.
            const T previous = std::exchange(grid.options.*field, value);
            if (changed && previous != value) changed(grid);
            return previous;
        });
    }

    // For options that can also be read: adds the getter here and leaves the setter to the
    // overload above.
    template <class Getter, class Setter, class T>
    void Add(Getter get, Setter set, T GridOptions::*field, Reaction changed = nullptr) {
        router_.On(get, [field](Grid& grid) { return grid.options.*field; });
        Add(set, field, changed);
    }

private:
    // The handlers capture the field and the reaction but not this table, so a temporary table is
    // enough; the router has to outlive it.
    GridRouter& router_;
};

// Gives the layout request the signature of a Reaction, so that it can be handed to Add.
void RequestLayout(Grid& grid) { grid.Layout().RequestLayout(); }

/// The grid picks its cursors by its own direction, each time it shows one; the one under the pointer may be from
/// before a change, so it is picked again.
void ReloadDirectionCursors(Grid& grid) {
    // Which cursor belongs under the pointer depends on what lies there, so the layout comes
    // first.
    grid.Layout().EnsureLayout();
    grid.UpdateCursorAtPointer();
}

void ChangeDirection(Grid& grid) {
    // Requested before the cursors are reloaded, since that step ensures the layout and so already
    // finds the columns in the new direction.
    grid.Layout().RequestLayout();
    ReloadDirectionCursors(grid);
}

// Runs when the fixed-lines option changes, in either direction. With multipleLines on it does
// nothing; otherwise it sets a flag in each split's scroller and does no wrapping itself.
void RewrapWhenLinesAreTurnedOn(Grid& grid) {
    if (grid.options.multipleLines) return;
    grid.Splits().ForEach([](Split& split) { split.Scroller().rewrapOnce = true; });
}

void InvalidateCurrentCell(Grid& grid) {
    const int column = grid.GetCurrentColumn();
    // A column or row of 0 means that there is no current cell, and so nothing to repaint.
    if (column != 0 && grid.currentRow != 0) grid.AllSplits().InvalidateCells(column, grid.currentRow);
}

void InvalidateRecordSelectors(Grid& grid) { grid.AllSplits().InvalidateRecordSelectors(); }

// Options without a reaction are just stored; code that reads them finds the new value the next
// time it looks.
void AddViewOptions(OptionTable table) {
    table.Add(msg::SetDesignMode, &GridOptions::designMode);
    table.Add(msg::GetRightToLeft, msg::SetRightToLeft, &GridOptions::rightToLeft, ChangeDirection);
    table.Add(msg::GetMultipleLines, msg::SetMultipleLines, &GridOptions::multipleLines, RequestLayout);
    table.Add(msg::GetFixedLines, msg::SetFixedLines, &GridOptions::multipleLinesFixed, RewrapWhenLinesAreTurnedOn);
    table.Add(msg::SetProportionalColumns, &GridOptions::proportionalWidths);
    table.Add(msg::GetMarkCurrentSplitOnly, msg::SetMarkCurrentSplitOnly, &GridOptions::marksCurrentSplitOnly,
              InvalidateCurrentCell);
    table.Add(msg::GetTransparentMarkers, msg::SetTransparentMarkers, &GridOptions::transparentMarkers,
              InvalidateRecordSelectors);
    table.Add(msg::GetScrollTips, msg::SetScrollTips, &GridOptions::scrollTips);
    table.Add(msg::SetTranslationOff, &GridOptions::translationOff);
    table.Add(msg::GetFetchMode, msg::SetFetchMode, &GridOptions::fetchMode);
    table.Add(msg::GetIgnoreLinks, msg::SetIgnoreLinks, &GridOptions::linksNotFollowed);
}

void AddEditingOptions(OptionTable table) {
    table.Add(msg::GetEditingAllowed, msg::SetEditingAllowed, &GridOptions::allowEditing);
    table.Add(msg::GetGrowingEditors, msg::SetGrowingEditors, &GridOptions::growingEditors);
    table.Add(msg::GetInsertMode, msg::SetInsertMode, &GridOptions::insertMode);
    table.Add(msg::SetSwallowRightButton, &GridOptions::editorSwallowsRightButton);
    table.Add(msg::SetNoResidentEditor, &GridOptions::noResidentEditor);
    table.Add(msg::SetEditorOwnerWord, &GridOptions::editorOwnerWord);
}

// Takes the router itself, because some messages below write two fields or touch a split and so do
// not fit the table.
void AddInputOptions(GridRouter& router) {
    OptionTable table{router};
    table.Add(msg::GetWrapAtRowEnd, msg::SetWrapAtRowEnd, &GridOptions::wrapAtRowEnd);
    table.Add(msg::GetTabAcrossSplits, msg::SetTabAcrossSplits, &GridOptions::tabAcrossSplits);
    table.Add(msg::GetEnterDirection, msg::SetEnterDirection, &GridOptions::keyOption);
    table.Add(msg::GetExposeCellMode, msg::SetExposeCellMode, &GridOptions::exposeCellMode);
    table.Add(msg::SetAlwaysReportRow, &GridOptions::alwaysReportRow);
    table.Add(msg::GetWheelOff, msg::SetWheelOff, &GridOptions::wheelOff);
    table.Add(msg::GetMousePointer, msg::SetMousePointer, &GridOptions::mousePointer);

    router.On(msg::SetForwardedInput, [](Grid& grid, bool on, HWND relay) {
        grid.options.forwardedKeys = on;
        grid.options.mouseTargetWindow = relay;
    });
    router.On(msg::SetRowTracking, [](Grid& grid, bool on) {
        grid.options.rowTracking = on;
        // Tracking starts without a remembered pointer position, so a point from an earlier time
        // is not taken for the present one. Turning it off leaves the point alone.
        if (on) grid.CurrentSplit().Mouse().hoverPoint = {};
    });
    // Writes keyboardSelection as well, which SetSelectionOptions also writes; whichever of the
    // two messages comes last decides it.
    router.On(msg::SetExtendedSelection,
              [](Grid& grid, bool on) { grid.options.extendedSelection = grid.options.keyboardSelection = on; });
    router.On(msg::SetSelectionOptions, [](Grid& grid, bool byKeyboard, bool cellRanges) {
        grid.options.keyboardSelection = byKeyboard;
        grid.options.cellRangeSelection = cellRanges;
    });
}

}  // namespace

void AddOptionMessages(GridRouter& router) {
    router.On(msg::GetBroadcast, [](Grid& grid) { return grid.options.broadcast; });
    // Just the lowest bit counts: 1 and 3 turn the broadcast on, 0 and 2 turn it off.
    router.On(msg::SetBroadcast, [](Grid& grid, unsigned on) { grid.options.broadcast = (on & 1) != 0; });
    AddViewOptions(OptionTable{router});
    // Any other word than those of the setter and the getter only picks the cursor again.
    router.OnRaw(msg::SetRightToLeft.number, [](Grid& grid, WPARAM which, LPARAM) -> std::optional<LRESULT> {
        // An empty result leaves 0 and 1 to the handlers that AddViewOptions added. A 2, say,
        // changes no option and answers 0.
        if (which == 0 || which == 1) return std::nullopt;
        ReloadDirectionCursors(grid);
        return 0;
    });
    AddEditingOptions(OptionTable{router});
    AddInputOptions(router);
}

}  // namespace vtl
