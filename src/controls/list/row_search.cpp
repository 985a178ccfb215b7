#include "controls/list/row_search.h"

#include "controls/binding/data_binding.h"
#include "controls/list/list_core.h"
#include "controls/list/selected_item.h"
#include "controls/window/column_access.h"
#include "controls/window/grid_port.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/win32/characters.h"
#include "grid/api/messages.h"

namespace vtl {
namespace {

constexpr int NoGridColumn = 0;

int ColumnUnderPointer(const GridPort& port) {
    POINT pointer{};
    if (!GetCursorPos(&pointer) || !ScreenToClient(port.GridWindow(), &pointer)) return NoGridColumn;
    return port.Perform(msg::ColumnFromPoint, pointer);
}

int PositionOf(const GridPort& port, GridMessage<int(Unused, Unused)> getColumn) {
    const int column = port.Perform(getColumn);
    return column < 1 ? 0 : port.Perform(msg::GetColumnPosition, column);
}

int FirstSelectedColumnInView(const GridPort& port) {
    const int first = port.Perform(msg::GetFirstSelectedPosition);
    const int left = PositionOf(port, msg::GetLeftColumn);
    if (first < 1 || left > port.Perform(msg::GetLastSelectedPosition)) return NoGridColumn;
    return port.Perform(msg::GetColumnAtPosition, std::max(first, left));
}

std::vector<int> ColumnsInView(BoundControl& control) {
    const GridPort& port = control.Port();
    const int last = PositionOf(port, msg::GetLastVisibleColumn);
    std::vector<int> columns;
    for (int position = std::max(PositionOf(port, msg::GetLeftColumn), 1); position <= last; ++position) {
        const int column = port.Perform(msg::GetColumnAtPosition, position);
        if (control.Columns().GetColumnVisible(column)) columns.push_back(column);
    }
    return columns;
}

/// Empty for a choice that names no columns, which stands for the list field.
std::optional<std::vector<int>> ColumnsOfChoice(BoundControl& control, MatchColConstants choice) {
    const GridPort& port = control.Port();
    const AllSplitsScope currentSplit(port, false);
    switch (choice) {
        case vnlCurrentMousePos: return std::vector{ColumnUnderPointer(port)};
        case vnlCurrentSelectedCol: return std::vector{FirstSelectedColumnInView(port)};
        case vnlLeftVisibleCol: return std::vector{port.Perform(msg::GetLeftColumn)};
        case vnlRightVisibleCol: return std::vector{port.Perform(msg::GetLastVisibleColumn)};
        case vnlAllCols: return ColumnsInView(control);
        default: return std::nullopt;
    }
}

/// A search that runs off the end succeeds too, and leaves its start as it was.
std::optional<Blob> MatchOf(HRESULT result, const Blob& row) {
    return result == S_OK && row.Length() > STD_BOOKMARKLENGTH ? std::optional(row) : std::nullopt;
}

}  // namespace

std::optional<Blob> RowSearch::FindInField(RcString field, const RcString& text, TextMatch match) const {
    const auto cursor = list_.Binding().Cursor();
    if (!cursor || field.IsEmpty()) return std::nullopt;
    Blob row = BookmarkFirst;
    return MatchOf(cursor->FindText(row, field, text, match == TextMatch::Whole, false), row);
}

std::optional<Blob> RowSearch::FindText(const RcString& text, TextMatch match) const {
    return FindInField(DefaultField(), text, match);
}

RcString RowSearch::DefaultField() const {
    const RcString& listField = list_.Item().listField;
    if (!listField.IsEmpty() || list_.Columns().GetColumnCount() == 0) return listField;
    return list_.Columns().GetColumnDataField(1);
}

void RowSearch::AddTypedCharacter(UINT character) {
    if (matchEntry == vnlMatchEntryNone) return;
    const DWORD now = GetTickCount();
    const DWORD pause = now - std::exchange(lastKeyTime_, now);
    if (matchEntry != vnlMatchEntryExtended || std::cmp_greater(pause, matchTimeout)) typedText.Clear();
    typedText.Append(BytesOfCharacter(character));
}

void RowSearch::SearchTyped(UINT character) {
    if (matchEntry == vnlMatchEntryNone) return;
    const RcString former = typedText;
    AddTypedCharacter(character);
    const Blob after = typedText == former ? list_.Item().Bookmark() : Blob();

    for (const RcString& field : FieldsToSearch()) {
        if (auto row = FindTyped(field, after)) {
            list_.Item().Select(std::move(*row));
            return list_.Item().NotifyBoundText();
        }
    }
}

std::vector<RcString> RowSearch::FieldsToSearch() const {
    const auto columns = ColumnsOfChoice(list_, matchColumn);
    if (!columns) return {DefaultField()};

    std::vector<RcString> fields;
    for (const int column : *columns) {
        if (column < 1 || column > list_.Columns().GetColumnCount()) continue;
        const RcString field = list_.Columns().GetColumnDataField(column);
        fields.push_back(field.IsEmpty() ? DefaultField() : field);
    }
    return fields;
}

/// Searches from the first row when `after` is empty, or when no later row matches.
std::optional<Blob> RowSearch::FindTyped(const RcString& field, Blob after) const {
    const auto cursor = list_.Binding().Cursor();
    if (!cursor) return std::nullopt;
    const RcString text = typedText;
    if (!after.IsEmpty()) {
        if (auto next = MatchOf(cursor->FindRow(after, field, text, matchCompare, true), after)) return next;
    }
    Blob row = BookmarkFirst;
    return MatchOf(cursor->FindRow(row, field, text, matchCompare, false), row);
}

}  // namespace vtl
