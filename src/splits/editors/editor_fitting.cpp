// How an editor follows its text: growing beyond the cell, the frame around it then, and the text's place inside.

#include <algorithm>
#include <optional>

#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "grid/model/grid_column.h"
#include "grid/paint/canvas.h"
#include "grid/paint/drawing.h"
#include "grid/style/grid_style.h"
#include "grid/window/grid.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_geometry.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"

namespace vtl {
namespace {

constexpr int FrameWidth = 1;
/// What a grown editor takes beyond its lines.
constexpr int FrameHeight = 2 * FrameWidth;
constexpr int FramedRightMargin = 4;

/// How far an editor can grow from its cell.
struct Room {
    int lines;
    bool upwards;
};

Room RoomAround(const Split& split, const RECT& cell, int lineHeight) {
    const int dataTop = split.Geometry().GetCellRect(split.current.column, split.viewport.firstVisibleRow).top;
    const int below = (split.GetClientRect().bottom - cell.top - FrameHeight) / lineHeight;
    const int above = (cell.bottom - dataTop - FrameHeight) / lineHeight;
    return {std::max({above, below, 1}), above > below};
}

}  // namespace

void EditSession::ShowScrollBar(bool show) {
    showsScrollBar_ = show;
    ::ShowScrollBar(EditorWindow(), SB_VERT, show);
}

// An edit window that is lower than one line does not break its text into lines, so it is counted with a format
// rectangle of one line. Each change of that rectangle breaks the whole text again: the one to put back is left to
// the caller, whose resize may replace it anyway.
int EditSession::CountLines(int lineHeight, std::optional<RECT>& formatToRestore) const {
    const CellEditor& editor = *editor_;
    const auto count = [&] { return static_cast<int>(editor.Send(EM_GETLINECOUNT, 0, 0)); };
    if (Height(GetEditorRect(split_, editor)) >= lineHeight) return count();
    RECT format{};
    editor.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    SetFormatRect(editor, {format.left, format.top, format.right, format.top + lineHeight + FrameHeight});
    formatToRestore = format;
    return count();
}

void EditSession::FitEditorToText() {
    const Grid& grid = split_.OwnerGrid();
    const SplitColumnList& columns = split_.Columns();
    const int position = split_.current.column;
    const bool growMode = columns.GetAt(position).editMode == EditMode::Grow;
    if (!editor_ || !(growMode || grid.options.growingEditors) || columns.KeepsEditor(position)) return;

    const int lineHeight = std::max(columns.GetStyle(position, ColumnPart::Editor).GetFontMetrics().lineHeight, 1);
    const int rowLines = std::max(grid.metrics.rowHeight.GetUnits(), 1);
    std::optional<RECT> formatToRestore;
    const int lines = CountLines(lineHeight, formatToRestore);
    const CellEditor* const counted = editor_;
    const ScopeExit restore{[&] {
        if (formatToRestore && editor_ == counted) SetFormatRect(*editor_, *formatToRestore);
    }};
    if (lines <= rowLines && !grown && !showsScrollBar_ && split_.metrics.normalLineHeight >= lineHeight) return;
    centersText_ = false;
    if (!editor_ || columns.GetGridColumn(position).DropsDownValueItems()) return;

    RECT cell = split_.Geometry().GetCellRect(position, split_.CurrentCellRow());
    RECT place = GetEditorRect(split_, *editor_);
    if (HasExternalEditor(split_)) --place.right;
    if (grown) {
        cell.top -= FrameWidth;
        place = {place.left - FrameWidth, place.top - FrameWidth, place.right + FrameWidth, place.bottom};
    }
    const Room room = RoomAround(split_, cell, lineHeight);
    const bool overflows = lines > room.lines;
    const int target = overflows ? room.lines : std::max(lines, rowLines);
    const bool hadBar = showsScrollBar_;
    if (growMode && overflows != hadBar) ShowScrollBar(overflows && HasRoomForScrollBar(Width(place)));
    if (!editor_ || (Height(place) / lineHeight == target && showsScrollBar_ == hadBar)) return;

    if (room.upwards) place.top = cell.bottom - target * lineHeight - FrameHeight;
    place.bottom = place.top + target * lineHeight + FrameWidth;
    formatToRestore.reset();
    ResizeToLines(place, lines, target, grid.options.growingEditors && target > rowLines);
}

void EditSession::ResizeToLines(RECT place, int lines, int shownLines, bool framed) {
    CellEditor& editor = *editor_;
    if (grown) InvalidateUnderEditor(split_, editor, {FrameWidth, FrameWidth}, true);
    grown = framed;
    if (framed) grownFrom_ = GetEditRect(split_, split_.CurrentCellRow());
    if (framed) place = {place.left + FrameWidth, place.top + FrameWidth, place.right - FrameWidth, place.bottom};
    editor.Move(place, true);

    RECT format = framed ? RECT{FrameWidth, 0, Width(place) - FramedRightMargin, Height(place)}
                         : RECT{EditorTextMargin, 0, Width(place) - EditorTextMargin, Height(place)};
    if (showsScrollBar_) format.right -= GetSystemMetrics(SM_CXVSCROLL);
    const bool showsAll = lines <= shownLines && split_.OwnerGrid().options.growingEditors;
    SetFormatRect(editor, format, !showsAll);
    if (!showsAll || !editor.Window()) return;
    editor.Send(EM_LINESCROLL, 0, lines - shownLines - editor.Send(EM_GETFIRSTVISIBLELINE, 0, 0));
    InvalidateRect(editor.Window(), nullptr, TRUE);
}

void EditSession::CenterEditorText() {
    CellEditor* const editor = editor_;
    if (!editor || !centersText_) return;
    const RECT place = GetEditRect(split_, split_.CurrentCellRow());
    const std::string text = editor->GetText();
    RECT measured = place;
    {
        const WindowDC dc{nullptr};
        const SelectedObject font{dc.Get(), editor->Font()};
        // An empty editor still has a line, for its caret.
        DrawTextA(dc.Get(), text.empty() ? " " : text.c_str(), -1, &measured,
                  DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT | DT_EDITCONTROL);
    }
    RECT format{0, 0, Width(place) + 1, Height(place)};
    if (Height(measured) <= Height(place)) {
        format.top = (Height(place) - Height(measured)) / 2;
        format.bottom = (Height(place) + Height(measured)) / 2 + 1;
    }
    SetFormatRect(*editor, format);
}

void EditSession::DrawEditorFrame(HDC dc) const {
    if (!editor_ || !grown || !split_.Window()) return;
    RECT frame = GetEditorRect(split_, *editor_);
    --frame.left;
    --frame.top;
    const WindowDC gridDC{split_.Window()};
    DrawLines(dc ? dc : gridDC.Get(), split_.OwnerGrid().Gdi(), Black,
              {{frame.left, frame.top},
               {frame.right, frame.top},
               {frame.right, frame.bottom},
               {frame.left, frame.bottom},
               {frame.left, frame.top}});
}

}  // namespace vtl
