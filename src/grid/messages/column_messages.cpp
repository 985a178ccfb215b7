// The columns that all splits share.

#include "grid/api/column_messages.h"

#include <algorithm>

#include "grid/messages/column_handler.h"
#include "grid/model/split_set.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Zero takes the columns away, a positive count goes to EnsureColumnCount, and a negative count
// changes nothing.
void SetColumnCount(Grid& grid, int count) {
    if (count == 0) {
        // The edit ends while the column that it belongs to still exists; after the reset the
        // editor would have no column to belong to.
        grid.CurrentSplit().Editing().EndEdit(false);
        ResetColumns(grid, false);
    } else if (count > 0) {
        EnsureColumnCount(grid, count);
        // The layout is requested after the count is settled, so that it is worked out for the new
        // set of columns.
        grid.Layout().RequestLayout();
    }
}

// True as soon as one split shows the column in full; the remaining splits are then not asked.
// Each split looks the grid's column number up in its own column list, because its geometry works
// on the split's columns and not on the grid's numbers.
bool IsColumnFullyVisible(NamedColumn named) {
    // The geometry asked below comes from the layout, so a pending one has to be done first or the
    // answer would describe old positions.
    named.grid.Layout().EnsureLayout();
    return std::ranges::any_of(named.grid.Splits().All(), [&](const Split* split) {
        return split->Geometry().IsColumnFullyVisible(split->Columns().FindColumn(named.number), false);
    });
}

// Handlers added with On get the plain number from the message, while those added with OnColumn
// get a NamedColumn that already holds the grid, the number and the column.
void AddColumnSet(GridRouter& router) {
    router.On(msg::GetColumnCount, [](Grid& grid) { return grid.Columns().GetCount(); });
    router.On(msg::SetColumnCount, SetColumnCount);
    router.On(msg::EnsureColumn, EnsureColumnCount);
    router.On(msg::TouchColumn, EnsureColumnCount);
    router.On(msg::InsertColumn, [](Grid& grid, int column) {
        // Columns count from 1, so 0 is taken as "before the first": 0 inserts at 1, 3 inserts at
        // 3, and -1 does nothing.
        if (column >= 0) InsertColumn(grid, std::max(column, 1));
    });
    router.On(msg::RemoveColumn, RemoveColumn);
    // The flag is what separates this message from the next one, which has the splits reset as
    // well.
    router.On(msg::ResetColumns, [](Grid& grid) { ResetColumns(grid, false); });
    router.On(msg::ResetColumnsAndSplits, [](Grid& grid) { ResetColumns(grid, true); });
    router.On(msg::SyncColumnOrder, SyncColumnOrder);
    OnColumn(router, msg::IsColumnFullyVisible, IsColumnFullyVisible);
}

// Stores the text and, if the user is editing that very filter cell, shows it in the open editor
// too. Otherwise the editor would keep the old text while the column holds the new one.
void SetFilterText(NamedColumn named, std::string_view text) {
    // A string_view need not end in a null character, but SetText gets a C string. The local copy
    // also stays unchanged if the column's own text is written while the editor reacts.
    const std::string copy{text};
    named.column.filterText = copy;
    const Split& split = named.grid.CurrentSplit();
    CellEditor* const editor = split.Editing().Editor();
    // All three must hold: an editor is open in the current split, it stands in the filter bar,
    // and the current column is the named one. An editor in a data cell of the same column must
    // not receive the filter text.
    if (editor && split.current.inFilterBar && named.grid.GetCurrentColumn() == named.number)
        editor->SetText(copy.c_str());
    named.Refresh();
}

void AddTexts(GridRouter& router) {
    // Ties a getter and a setter to the field that they share, so that one loop can add both
    // handlers for each text. The field is a pointer to a member of ColumnDescription, which
    // GridColumn inherits.
    struct CellTextSource {
        GridMessage<std::string(int, Unused)> get;
        GridMessage<void(int, Text)> set;
        std::string ColumnDescription::*field;
    };
    // The first row spells out its type; the list's element type is deduced from it, and the bare
    // braces of the other rows are read as the same type.
    for (const auto& row : {CellTextSource{msg::GetColumnDataField, msg::SetColumnDataField, &GridColumn::dataField},
                            {msg::GetColumnNumberFormat, msg::SetColumnNumberFormat, &GridColumn::numberFormat},
                            {msg::GetColumnExtraText, msg::SetColumnExtraText, &GridColumn::extraText}}) {
        // The handlers outlive this loop and its temporary list, so each captures its row by
        // value. A reference would dangle once the loop is over.
        OnColumn(router, row.get, [row](NamedColumn named) { return named.column.*row.field; });
        OnColumn(router, row.set, [row](NamedColumn named, std::string_view text) {
            named.column.*row.field = text;
            named.Refresh();
        });
    }
    OnColumn(router, msg::GetColumnCaption, [](NamedColumn named) { return named.column.caption; });
    // Just the heading cell is invalidated here, and just the footer cell for the footer text
    // below, where the setters in the loop above call Refresh.
    OnColumn(router, msg::SetColumnCaption, [](NamedColumn named, std::string_view text) {
        named.column.caption = text;
        named.InvalidateCell(rows::Heading);
    });
    // Reads through GetEffective, whereas the setter below writes the named column's own text.
    // Keep the two apart when changing either.
    OnColumn(router, msg::GetColumnFooterText,
             [](NamedColumn named) { return named.grid.Columns().GetEffective(named.number)->footerText; });
    OnColumn(router, msg::SetColumnFooterText, [](NamedColumn named, std::string_view text) {
        named.column.footerText = text;
        named.InvalidateCell(rows::Footer);
    });
    OnColumn(router, msg::GetColumnFilterText, [](NamedColumn named) { return named.column.filterText; });
    OnColumn(router, msg::SetColumnFilterText, SetFilterText);
}

void AddOwnerData(GridRouter& router) {
    OnColumn(router, msg::GetColumnOwnerFlags, [](NamedColumn named) { return named.column.ownerFlags; });
    OnColumn(router, msg::SetColumnOwnerFlags,
             [](NamedColumn named, std::uint32_t flags) { named.column.ownerFlags = flags; });
    // Takes the bare number and looks the column up itself, so that a number without a column
    // reads as false.
    router.On(msg::GetColumnAlignLeft, [](Grid& grid, int number) {
        const GridColumn* const column = grid.Columns().GetAt(number);
        return column && (column->ownerFlags & GridColumn::GeneralIsLeft) != 0;
    });
    router.On(msg::SetColumnAlignLeft, [](Grid& grid, int number, bool left) {
        GridColumn* const column = grid.Columns().GetAt(number);
        // A number without a column is ignored; this setter does not create one.
        if (!column) return;
        // Clears the one bit and then puts it back if asked, so the column's other owner flags
        // keep their values whichever way the switch goes.
        column->ownerFlags = (column->ownerFlags & ~GridColumn::GeneralIsLeft) | (left ? GridColumn::GeneralIsLeft : 0);
    });
    // The answer is the address of the column's own value and not a copy. It is good no longer
    // than the column object, and a later SetColumnTag shows through it.
    OnColumn(router, msg::GetColumnTag, [](NamedColumn named) { return &named.column.value; });
    OnColumn(router, msg::SetColumnTag,
             [](NamedColumn named, const VARIANT& tag) { named.column.value = Variant{tag}; });
    OnColumn(router, msg::GetColumnFormatInfo, [](NamedColumn named) { return named.column.GetFormatInfo().data; });
    // A null pointer is allowed and puts the default format info back.
    OnColumn(router, msg::SetColumnFormatInfo, [](NamedColumn named, const FormatInfo* info) {
        named.column.SetFormatInfo(info ? *info : FormatInfo{});
    });
}

// Takes back what MarkColumn set. A markRow of 0 means that the column has no mark.
void ClearMarks(Grid& grid) {
    for (int number = 1; number <= grid.Columns().GetCount(); ++number) {
        // Resets the mark and keeps the old row in one step, because that row is still needed to
        // invalidate the cell. Unmarked columns give 0 and cause no repaint.
        const int row = std::exchange(grid.Columns().GetAt(number)->markRow, 0);
        if (row != 0) grid.AllSplits().InvalidateCells(number, row);
    }
}

void AddEditing(GridRouter& router) {
    OnColumn(router, msg::GetColumnMaxLength, [](NamedColumn named) { return named.column.maxLength; });
    // Makes sure that the column exists before storing the limit, then lets the message travel on,
    // since the splits handle it too.
    router.On(msg::SetColumnMaxLength, [](Grid& grid, int number, int length) {
        EnsureColumnCount(grid, number);
        // Just the low 16 bits are kept: 500 stays 500, but 70000 becomes 4464.
        if (GridColumn* const column = grid.Columns().GetAt(number)) column->maxLength = LOWORD(length);
        // Without this the message would end here. It is among the broadcast messages, so a
        // broadcasting grid gives it to every split.
        return Handling::PassOn;
    });
    OnColumn(router, msg::SetColumnNativeInput, [](NamedColumn named, bool on) {
        named.column.nativeInput = on;
        named.Refresh();
    });
    // The getter answers the editor of the column's Master, while the setter below stores into the
    // named column itself.
    OnColumn(router, msg::GetColumnExternalEditor, [](NamedColumn named) { return named.Master().externalEditor; });
    OnColumn(router, msg::SetColumnExternalEditor, [](NamedColumn named, const auto& editor) {
        // The current editor is removed before the new one is stored, so that no editor chosen
        // under the old setting stays open.
        named.grid.CurrentSplit().Editing().RemoveEditor(true);
        named.column.externalEditor = editor;
    });
    OnColumn(router, msg::SetColumnLookupWindow,
             [](NamedColumn named, HWND window) { named.column.lookupWindow = window; });
    OnColumn(router, msg::SetColumnTranslatesByLookup,
             [](NamedColumn named, bool on) { named.column.translatesThroughLookup = on; });
    OnColumn(router, msg::GetColumnDropDownRows, [](NamedColumn named) { return named.column.dropDownRows; });
    OnColumn(router, msg::SetColumnDropDownRows,
             [](NamedColumn named, int count) { named.column.dropDownRows = LOWORD(count); });
    // Remembers the row along with the color, because ClearMarks later finds the marked cell by
    // it. With no current row the stored 0 reads there as no mark.
    OnColumn(router, msg::MarkColumn, [](NamedColumn named, OLE_COLOR color) {
        named.column.markValue = color;
        named.column.markRow = named.grid.currentRow;
        named.InvalidateCell(named.grid.currentRow);
    });
    router.On(msg::ClearColumnMarks, ClearMarks);
}

// The getters read the images of the column's Master, and the setters write to the named column.
void AddButtonImages(GridRouter& router) {
    OnColumn(router, msg::GetColumnButtonBitmap,
             [](NamedColumn named) { return named.Master().cellButton.NormalBitmap(); });
    OnColumn(router, msg::SetColumnButtonBitmap,
             [](NamedColumn named, HBITMAP bitmap) { named.column.cellButton.SetNormalBitmap(bitmap); });
    OnColumn(router, msg::GetColumnPressedBitmap,
             [](NamedColumn named) { return named.Master().cellButton.PressedBitmap(); });
    OnColumn(router, msg::SetColumnPressedBitmap,
             [](NamedColumn named, HBITMAP bitmap) { named.column.cellButton.SetPressedBitmap(bitmap); });
    OnColumn(router, msg::GetColumnButtonPicture,
             [](NamedColumn named) { return named.Master().cellButton.Picture(); });
    OnColumn(router, msg::SetColumnButtonPicture, [](NamedColumn named, const CellText& picture) {
        named.column.cellButton.SetPicture(picture);
        // The same column can be on show in several splits, so its button is repainted in all of
        // them.
        named.grid.AllSplits().InvalidateColumnsInAllSplits(named.number);
    });
    OnColumn(router, msg::GetColumnFilterButtonPicture,
             [](NamedColumn named) { return named.Master().filterButton.Picture(); });
    OnColumn(router, msg::SetColumnFilterButtonPicture,
             [](NamedColumn named, const CellText& picture) { named.column.filterButton.SetPicture(picture); });
}

// Stores the level and works out the grid's highest level afresh. Comparing with the old maximum
// would not do, since lowering the highest column must lower the maximum: with levels 1, 3, 2,
// setting the second to 0 gives 2.
void SetGroupLevel(NamedColumn named, int level) {
    const ColumnTable& columns = named.grid.Columns();
    named.column.groupLevel = static_cast<std::int16_t>(level);
    // Starts from the stored value and not from the argument, which may have lost bits in the
    // 16-bit field.
    int highest = named.column.groupLevel;
    for (int number = 1; number <= columns.GetCount(); ++number)
        highest = std::max<int>(highest, columns.GetAt(number)->groupLevel);
    named.grid.groupLevelMax = highest;
}

void AddGroupsAndLinks(GridRouter& router) {
    OnColumn(router, msg::GetColumnGrouped, [](NamedColumn named) { return named.column.grouped; });
    OnColumn(router, msg::SetColumnGrouped, [](NamedColumn named, bool grouped) {
        named.column.grouped = grouped;
        named.Refresh();
    });
    OnColumn(router, msg::GetColumnGroupLevel, [](NamedColumn named) { return named.column.groupLevel; });
    OnColumn(router, msg::SetColumnGroupLevel, SetGroupLevel);

    OnColumn(router, msg::SetLinkedColumns, [](NamedColumn named, LinkedColumns links) {
        return SetLinkedColumnCount(named.grid, named.number, links.count, links.base);
    });
    router.On(msg::GetColumnLink, [](Grid& grid, int number) { return grid.Columns().GetLink(number); });
    // Links hold full indexes, whatever the numbering in force.
    OnColumn(router, msg::GetLinkedColumn, [](NamedColumn named, int index) {
        const ColumnTable& columns = named.grid.Columns();
        // The named number is first turned into a full index, because NthLinked counts in those.
        // LOWORD makes a negative index large, so -1 asks for link 65535.
        return columns.NthLinked(columns.FullIndex(named.number), LOWORD(index));
    });
    router.On(msg::GetUnlinkedColumnCount, [](Grid& grid) { return grid.Columns().CountUnlinked(); });
    router.On(msg::GetUnlinkedColumn, [](Grid& grid, int n) { return grid.Columns().IndexOfUnlinked(n, true); });
    router.On(msg::SetAlternateNumbering, SetAlternateNumbering);
}

}  // namespace

// Runs while the one shared router is being built, so the handlers must not hold on to a
// particular grid; they get theirs with each message.
void AddColumnMessages(GridRouter& router) {
    AddColumnSet(router);
    AddTexts(router);
    AddOwnerData(router);
    AddEditing(router);
    AddButtonImages(router);
    AddGroupsAndLinks(router);
}

}  // namespace vtl
