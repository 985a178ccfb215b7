// The properties of the current cell, of what is in view and of what is selected. A script counts rows, columns and
// splits from 0, and the grid from 1.

#include "controls/binding/data_binding.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/row_selection.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/messages.h"
#include "resources/dispids.h"
#include "resources/errors.h"

namespace vtl {
namespace {

namespace id = dispid::control;

using NumberMessage = GridMessage<int(Unused, Unused)>;

// What a script reads when there is no such column or split. It is also what the grid's 0 becomes
// when IndexFrom takes 1 from it.
constexpr int NoIndex = -1;

// Turns a message that answers a number from 1 into a getter that answers an index from 0: the
// grid's 3 is read as 2, and its 0, for none, as -1.
auto IndexFrom(NumberMessage message) {
    return [message](BoundControl& control) { return control.Port().Perform(message) - 1; };
}

// The current row

HRESULT GetBookmark(BoundControl& control, Variant& value) {
    Blob bookmark;
    const auto cursor = control.Binding().Cursor();
    // Only a cursor without a position is an error. With no cursor at all, the empty bookmark is
    // converted and the read succeeds.
    if (cursor && FAILED(cursor->GetPosition(bookmark, 0))) return control.SetError(error::NoCurrentRecord);
    value = control.Binding().BookmarkToVariant(bookmark);
    return S_OK;
}

HRESULT StoreBookmark(BoundControl& control, const Variant& value) {
    const auto cursor = control.Binding().Cursor();
    const auto bookmark = cursor ? control.Binding().VariantToBookmark(value) : std::nullopt;
    // A missing cursor also leaves `bookmark` without a value, so it is refused here like an
    // unreadable one. The code below relies on this when it uses `cursor` unchecked.
    if (!bookmark) return control.SetError(error::InvalidBookmark);
    // Null reaches this point only because the route has TakesNull. The grid and the cursor's
    // window drop their rows before the move, so that the rows are read again.
    if (value.IsNull()) {
        control.Port().Perform(msg::RefreshAll);
        cursor->FlushWindow();
    }
    return control.Binding().MoveCursorTo(*bookmark);
}

// The argument is an offset from the current row: 0 is the row itself, 1 the next and -1 the one
// before. Without a cursor the result stays as it was and the call succeeds.
HRESULT GetRelativeBookmark(BoundControl& control, const Arguments& arguments, Variant& result) {
    const auto cursor = control.Binding().Cursor();
    if (!cursor) return S_OK;
    Blob bookmark;
    VTL_RETURN_IF_FAILED(control.SetError(cursor->GetPosition(bookmark, arguments.Long(0))));
    result = control.Binding().BookmarkToVariant(bookmark);
    return S_OK;
}

HRESULT StoreRow(BoundControl& control, const Variant& value) {
    // An error left by earlier work is dropped, so that it cannot be taken for one of this move.
    if (const auto cursor = control.Binding().Cursor()) cursor->ForgetError();
    HRESULT result;
    {
        // Holds back the queued grid messages while the row changes. The inner block ends the
        // suspension before the flush below, which has to run without it.
        const auto notYet = control.Deferred().SuspendFlushing();
        result = control.Rows().SetRowIndex(LongOf(value));
    }
    if (SUCCEEDED(result)) control.Deferred().FlushGridMessages();
    // E_FAIL is handed to the error reporter, whose answer replaces it. Any other code goes back
    // unchanged.
    return result == E_FAIL ? control.DataErrors().RaiseFieldError() : result;
}

// The current column and split

HRESULT StoreCol(BoundControl& control, const Variant& value) {
    const GridPort& port = control.Port();
    if (!port.HasGrid()) return S_OK;
    // From here on the column is in the grid's numbering. With 5 columns a script may give 0 to 4,
    // checked as 1 to 5.
    const int column = LongOf(value) + 1;
    if (column < 1 || column > control.Columns().GetColumnCount()) return control.SetError(error::InvalidColumnIndex);
    // A column that does not allow focus is passed over without an error, and the current column
    // stays.
    if (port.Perform(msg::GetColumnAllowFocus, column)) port.Perform(msg::SetCurrentColumn, column);
    return S_OK;
}

HRESULT StoreSplit(BoundControl& control, const Variant& value) {
    // Without a grid the store succeeds and the value is neither checked nor kept.
    if (!control.Port().HasGrid()) return S_OK;
    const int split = LongOf(value) + 1;
    if (split < 1 || split > control.Columns().GetSplitCount()) return control.SetError(error::InvalidSplitIndex);
    control.Port().Perform(msg::SetCurrentSplit, split);
    return S_OK;
}

// The selection

auto SelectedIndexFrom(NumberMessage message) {
    // While the control is firing its selection change, both ends read as -1, whatever the grid
    // holds.
    return [message](BoundControl& control) {
        return control.Selection().IsFiringSelChange() ? NoIndex : IndexFrom(message)(control);
    };
}

/// Moves one end of the selected columns; `otherEnd` reads the one that stays.
HRESULT SelectColumnsTo(BoundControl& control, int position, NumberMessage otherEnd) {
    const GridPort& port = control.Port();
    // Position 0 is a script's -1, since the store adds 1. Giving it to either end clears the
    // whole selection.
    if (position == 0 || !port.HasGrid()) {
        port.Perform(msg::ClearColumnSelection);
        return S_OK;
    }
    const int count = control.Columns().GetColumnCount();
    if (position < 1 || position > count) return control.SetError(error::InvalidColumnIndex);

    // Must be read before Clear(), which would lose it. An answer of 0 means that nothing is
    // selected, and then the new end stands for both and one column is selected.
    const int other = port.Perform(otherEnd);
    // The ends may cross: moving the start to 5 while the end is at 2 selects 2 to 5. The braces
    // matter, because this form of minmax returns copies, where the one with two arguments would
    // return references to a temporary.
    const auto [first, last] = std::minmax({position, other != 0 ? other : position});
    control.Selection().Clear();
    // Each column is told its state, not just those in the range. With 5 columns and the range 2
    // to 4, places 1 and 5 are sent false.
    for (int place = 1; place <= count; ++place)
        port.Perform(msg::SelectColumn, -place, place >= first && place <= last);
    return S_OK;
}

// Called once for each end with the two messages swapped: the property reads its own end, and a
// store leaves the other where it is.
void AddSelectionEnd(MemberRouter& router, DISPID property, NumberMessage end, NumberMessage otherEnd) {
    const auto store = [otherEnd](BoundControl& control, const Variant& value) {
        return SelectColumnsTo(control, LongOf(value) + 1, otherEnd);
    };
    router.On(property).Get(SelectedIndexFrom(end)).Store(store).RunOnly().ChangesView();
}

// The setting is kept in the control's state, where the getter finds it, because the grid is told
// only whether it is the extended one. Other values all look alike to the grid.
void StoreMultiSelect(BoundControl& control, const Variant& value) {
    control.State().multiSelect = LongOf(value);
    const bool extended = control.State().multiSelect == vnlMultiSelectExtended;
    control.Port().Perform(msg::SetSelectionOptions, extended, extended);
    control.Port().Perform(msg::SetExtendedSelection, extended);
}

// The cell that is about to become current

HRESULT RequireDestination(BoundControl& control) {
    // No grid counts as available, so a caller that gets S_OK must still check HasGrid() before it
    // relies on an answer from the grid.
    const bool available = !control.Port().HasGrid() || control.Port().Perform(msg::HasDestination);
    return available ? S_OK : control.SetError(error::NotAvailableInContext);
}

auto DestinationFrom(NumberMessage message) {
    return [message](BoundControl& control, Variant& value) {
        VTL_RETURN_IF_FAILED(RequireDestination(control));
        // The number is passed on as the grid gives it, without the subtraction in IndexFrom, so
        // only a message that already counts from 0 fits here.
        value = control.Port().HasGrid() ? control.Port().Perform(message) : NoIndex;
        return S_OK;
    };
}

/// The bookmark of a row that the grid has not fetched, found from the current row. Empty for the add-new row.
Blob SeekBookmark(BoundControl& control, DataCursor& cursor, const Blob& current, int offset) {
    Blob former;
    const bool hadRow = SUCCEEDED(cursor.GetBookmark(former));
    // Declared before the first move, so that each way out puts the cursor back on its former row.
    // It runs in a destructor, which no exception may leave, hence the guard.
    const ScopeExit restore([&] {
        if (hadRow) GuardVoid([&] { cursor.MoveTo(former, 0); });
    });

    // DB_S_ENDOFROWSET is a success code, so a FAILED test would miss it. Past the last row lies
    // the add-new row if the control offers one, and that is answered with an empty bookmark.
    if (cursor.MoveTo(current, offset) == DB_S_ENDOFROWSET) {
        if (control.State().addNewOffered) return {};
        cursor.MoveTo(BookmarkLast, -1);
    }
    Blob found;
    return SUCCEEDED(cursor.GetBookmark(found)) ? found : Blob();
}

HRESULT GetDestinationRow(BoundControl& control, Variant& value) {
    VTL_RETURN_IF_FAILED(RequireDestination(control));
    if (!control.Port().HasGrid()) return S_OK;

    const DisplayRows& rows = control.Rows();
    const int row = control.Port().Perform(msg::GetDestinationRow);
    Blob bookmark;
    // GetRowBookmark fills `bookmark` when the grid has the row, and the search is then skipped.
    // It is skipped too for the add-new row and for a number below 1, which leave the bookmark
    // empty.
    if (row >= 1 && !rows.IsAddNewRow(row) && !rows.GetRowBookmark(row, bookmark)) {
        const auto cursor = control.Binding().Cursor();
        Blob current;
        // The search needs a known row to count from. Without one the value is left as it was, and
        // the read still succeeds.
        if (!cursor || !rows.GetRowBookmark(rows.CurrentRow(), current)) return S_OK;
        // The distance in display rows serves as the offset in the data: from row 9 to a
        // destination in row 12 it is 3.
        bookmark = SeekBookmark(control, *cursor, current, row - rows.CurrentRow());
    }
    value = bookmark.IsEmpty() ? Variant("") : control.Binding().BookmarkToVariant(bookmark);
    return S_OK;
}

void AddViewportProperties(MemberRouter& router) {
    constexpr bool AllSplits = true;
    // TakesNull lets a Null through to SetFirstRow, where it would otherwise be refused as a type
    // mismatch.
    router.On(id::FirstRow)
        .Get([](BoundControl& control) { return control.Rows().GetFirstRowBookmark(); })
        .Store([](BoundControl& control, const Variant& value) { return control.Rows().SetFirstRow(value, AllSplits); })
        .RunOnly()
        .TakesNull();
    // The store hands over the script's index without adding 1, unlike StoreCol, so SetLeftColumn
    // has to count from 0.
    router.On(id::LeftCol)
        .Get(IndexFrom(msg::GetLeftColumn))
        .Store([](BoundControl& control, const Variant& value) {
            return control.Rows().SetLeftColumn(LongOf(value), AllSplits);
        })
        .RunOnly();
    router.On(id::VisibleRows).Get([](BoundControl& control) { return control.Rows().GetVisibleRowCount(); }).RunOnly();
    router.On(id::VisibleCols).Get(msg::GetVisibleColumnCount).RunOnly();
    // The two zeros stand for the current row and column. A store ignores its value and brings the
    // cell into view.
    router.On(id::CurrentCellVisible)
        .Get([](BoundControl& control) { return control.Port().Perform(msg::IsCellVisible, 0, 0); })
        .Store([](BoundControl& control, const Variant&) { control.Port().GridCallQuiet(msg::ShowCurrentCell); })
        .RunOnly();
}

}  // namespace

void AddPositionProperties(MemberRouter& router) {
    // StoreBookmark has a branch for Null that needs TakesNull. The function GetBookmark serves
    // this property, while the method of that name is served by GetRelativeBookmark.
    router.On(id::Bookmark).Get(GetBookmark).Store(StoreBookmark).RunOnly().TakesNull();
    router.On(id::GetBookmark).Call(GetRelativeBookmark);
    router.On(id::Row)
        .Get([](BoundControl& control) { return control.Rows().GetRowIndex(); })
        .Store(StoreRow)
        .RunOnly();
    router.On(id::Col).Get(IndexFrom(msg::GetCurrentColumn)).Store(StoreCol).RunOnly();
    router.On(id::Split).Get(IndexFrom(msg::GetCurrentSplit)).Store(StoreSplit).RunOnly();
    AddViewportProperties(router);

    AddSelectionEnd(router, id::SelStartCol, msg::GetFirstSelectedPosition, msg::GetLastSelectedPosition);
    AddSelectionEnd(router, id::SelEndCol, msg::GetLastSelectedPosition, msg::GetFirstSelectedPosition);
    router.On(id::ClearSelCols).Call([](BoundControl& control) {
        control.Port().GridCallQuiet(msg::ClearColumnSelection);
    });
    // The one property here without RunOnly, so a designer can read and set it.
    router.On(id::MultiSelect)
        .Get([](BoundControl& control) { return control.State().multiSelect; })
        .Store(StoreMultiSelect);

    // The destination properties have no store, so the router answers nothing when one is set.
    router.On(id::DestinationSplit).Get(DestinationFrom(msg::GetDestinationSplitIndex)).RunOnly();
    router.On(id::DestinationCol).Get(DestinationFrom(msg::GetDestinationColumnIndex)).RunOnly();
    router.On(id::DestinationRow).Get(GetDestinationRow).RunOnly();
}

}  // namespace vtl
