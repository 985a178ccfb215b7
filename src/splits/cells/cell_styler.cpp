/*
 * Builds a cell's style by laying styles over one another in a fixed order, from the split's
 * normal style to the owner's word on the single cell. `GetCellStyle` gathers the state and, where
 * needed, the text of a cell in view and hands them to `Compose`; `GetCellStyleForCaller` takes a
 * shorter way for cells that may be out of view. The owner's answers for visible rows are kept in
 * the split's row cache and in each column's cache, so that they need not be requested at each
 * paint. `rowStyle_` carries the row's answer from `PrepareRowStyle` to `Compose` and belongs to
 * `preparedRow_` alone.
 */
#include "splits/cells/cell_styler.h"

#include "grid/api/owner_requests.h"
#include "grid/model/grid_column.h"
#include "grid/model/split_set.h"
#include "grid/paint/gdi_cache.h"
#include "grid/style/built_in_styles.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/cells/cell_values.h"
#include "splits/cells/split_caches.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

bool HighlightsWholeRow(const Split& split) {
    return split.options.marquee == MarqueeKind::HighlightRow || split.options.marquee == MarqueeKind::RaisedRow;
}

/// The entry of a row in a split's caches; negative for a row out of view.
int CacheIndex(const Split& split, int row) {
    // With row 10 first in view, row 12 has entry 2. The caches find nothing at -1 and ignore a
    // style stored there, so the owner's answer for a row out of view is used but not kept.
    return split.viewport.HasRow(row) ? row - split.viewport.firstVisibleRow : -1;
}

}  // namespace

RowState CellStyler::GetRowState(int row) {
    const Grid& grid = split_.OwnerGrid();
    if (grid.Owner().bookmarkCallback) split_.Values().GetRowBookmark(row);

    const WindowTarget owner{split_.Window()};
    RowState state;
    // An owner that gives detailed states answers with a set of bits; otherwise it only says
    // whether the row is selected, and the other three states stay false.
    if (grid.view.detailedRowState) {
        const unsigned answer = owner.Send(msg::QueryRowState, split_.Number(), row);
        state.selected = answer & owner_row::Selected;
        state.beingEdited = answer & owner_row::BeingEdited;
        state.addNew = answer & owner_row::AddNew;
        state.unmerged = answer & owner_row::Unmerged;
    } else {
        state.selected = owner.Send(msg::IsRowSelected, split_.Number(), row);
    }
    // The current row is the grid's own knowledge, so the owner is not asked.
    state.current = row == grid.currentRow;
    return state;
}

void CellStyler::PrepareRowStyle(int row) {
    // Leaves `rowStyle_` as it was, which does no harm: `Compose` tests the same option before
    // using it.
    if (!split_.options.fetchRowStyle) return;
    const Grid& grid = split_.OwnerGrid();
    // Starts over from the normal style, so that nothing of the last row's answer lingers. The
    // style and `preparedRow_` must change together, because `Compose` goes by the number to tell
    // whose style it holds.
    const auto keep = [&](const StyleAttributes& answer) {
        rowStyle_.Assign(grid.Styles().normal);
        rowStyle_.ResetAttributes();
        rowStyle_.SetFromRecord(answer);
        preparedRow_ = row;
    };
    CellCache& cache = split_.Caches().rows;
    if (const CellCache::Entry* entry = cache.GetAt(CacheIndex(split_, row))) return keep(*entry->style);

    const GridStyle& base = split_.options.alternatingRowStyle ? AlternatingStyle(row) : grid.Styles().normal;
    // The owner receives a filled-in style, which it may alter or leave.
    FetchStyleRequest request{.split = split_.Number(), .row = row, .style = base.GetEffectiveRecord()};
    grid.OwnWindow().Send(msg::FetchRowStyle, request);
    cache.SetStyleAt(CacheIndex(split_, row), request.condition, request.style);
    keep(request.style);
}

bool CellStyler::GetCellStyle(GridStyle& style, int position, int row) {
    // The filter bar takes no row state, conditions or owner's styles, so it is dealt with before
    // any of them is looked up.
    if (row == rows::FilterBar) {
        GetFilterBarStyle(style, true);
        return true;
    }
    const SplitColumnList& columns = split_.Columns();
    if (!split_.viewport.HasColumn(position) || !split_.viewport.HasRow(row) || !columns.IsVisible(position)) {
        return false;
    }
    const RowState state = GetRowState(row);
    const bool selected = state.selected || columns.IsSelected(position);
    const CellCircumstances circumstances{.showsSelection = selected,
                                          .highlighted = state.current && HighlightsCurrentRow(position),
                                          .conditionFlags = ConditionFlags(position, row, state.current, selected)};
    // The text matters only to columns styled cell by cell; for the others the lookup is spared.
    const CellText value = StylesEachCell(position) ? split_.Values().GetCellDisplayText(position, row) : CellText{};
    // Called even when the row is the prepared one: `Compose` compares only row numbers, and would
    // not notice that the cached style has since been dropped or replaced.
    PrepareRowStyle(row);
    Compose(style, position, row, circumstances, value);
    return true;
}

void CellStyler::GetFilterBarStyle(GridStyle& style, bool current) const {
    style.Assign(split_.Styles().filterBar);
    const MarqueeKind marquee = split_.options.marquee;
    if (current && (HighlightsWholeRow(split_) || marquee == MarqueeKind::HighlightCell)) {
        style.MergeFromWithNamed(split_.Styles().highlightRow, false);
    }
}

void CellStyler::BeginStyle(GridStyle& style, int position, int row) const {
    style.Assign(split_.Styles().normal);
    // A merged cell can cover an even and an odd row at once, so neither style would fit it.
    if (split_.options.alternatingRowStyle && !MergesCells(position)) {
        style.MergeFromWithNamed(AlternatingStyle(row), false);
    }
}

void CellStyler::Compose(GridStyle& style, int position, int row, const CellCircumstances& circumstances,
                         const CellText& value) {
    const bool takesRowStyle = split_.options.fetchRowStyle && !MergesCells(position);
    // Covers callers that go to `Compose` directly and move from row to row.
    if (takesRowStyle && preparedRow_ != row) PrepareRowStyle(row);

    const GridStyle& columnStyle = split_.Columns().GetStyle(position);
    BeginStyle(style, position, row);
    style.MergeFromWithNamed(columnStyle, true);
    if (takesRowStyle) style.MergeFromWithNamed(rowStyle_, true);
    if (circumstances.showsSelection) style.MergeFromWithNamed(split_.Styles().selected, false);
    if (circumstances.highlighted) style.MergeFromWithNamed(split_.Styles().highlightRow, false);
    if (circumstances.markColor) style.SetForeColor(*circumstances.markColor);
    if (columnStyle.HasConditions()) {
        // A value that is not text reaches the conditions as null.
        columnStyle.ApplyConditions(style, circumstances.conditionFlags, value.IsText() ? value.GetText() : nullptr);
    }
    // Comes last, so that the owner is shown the style with all the rest applied and its answer is
    // not overlaid by selection or highlight.
    if (split_.Columns().FetchesStyle(position)) {
        ApplyFetchedCellStyle(style, position, row, circumstances.conditionFlags);
    }
}

void CellStyler::ApplyFetchedCellStyle(GridStyle& style, int position, int row, int conditionFlags) {
    SplitColumn* column = split_.Columns().Find(position);
    if (!column) return;
    const CellCache::Entry* entry = column->cache.GetAt(CacheIndex(split_, row));
    // An answer holds only for the flags it was given under. When a cell turns from normal to
    // selected the flags differ, the owner is asked again, and the new answer takes the place of
    // the old.
    if (entry && entry->answer == conditionFlags) return style.SetFromRecord(*entry->style);
    const Grid& grid = split_.OwnerGrid();
    // Only new requests stop here: a cached answer has been applied by now, and without one the
    // style stays as composed.
    if (!grid.view.fetchCellStyles) return;

    FetchStyleRequest request{.condition = conditionFlags,
                              .split = split_.Number(),
                              .row = row,
                              .column = split_.Columns().GetColumnNumber(position),
                              .style = style.GetEffectiveRecord()};
    grid.OwnWindow().Send(msg::FetchCellStyle, request);
    column->cache.SetStyleAt(CacheIndex(split_, row), conditionFlags, request.style);
    style.SetFromRecord(request.style);
}

const GridStyle& CellStyler::AlternatingStyle(int row) const {
    // Comparing with 0 also suits negative rows: -3 % 2 is -1, which counts as odd.
    return row % 2 == 0 ? split_.Styles().evenRow : split_.Styles().oddRow;
}

bool CellStyler::StylesEachCell(int position) const {
    return split_.Columns().FetchesStyle(position) || split_.Columns().GetStyle(position).HasConditions();
}

bool CellStyler::IsCurrentColumn(int position) const {
    return position == split_.current.column &&
           (!split_.OwnerGrid().options.marksCurrentSplitOnly || split_.IsCurrent());
}

bool CellStyler::HighlightsCurrentRow(int position) const {
    const MarqueeKind marquee = split_.options.marquee;
    return HighlightsWholeRow(split_) || (marquee == MarqueeKind::HighlightCell && IsCurrentColumn(position));
}

int CellStyler::ConditionFlags(int position, int row, bool inCurrentRow, bool selected) const {
    const SplitColumnList& columns = split_.Columns();
    // Exactly one of these two is the base, and the rest are added to it. The selected current
    // cell under a row marquee gets `Selected`, `CurrentCell` and `HighlightedRow` together,
    // unless its column keeps its editor.
    int flags = selected ? cell_condition::Selected : cell_condition::Normal;
    if (inCurrentRow && IsCurrentColumn(position) && !columns.KeepsEditor(position)) {
        flags |= cell_condition::CurrentCell;
    }
    // Tests the whole-row marquees only, so `HighlightCell` highlights a cell without setting this
    // flag.
    if (inCurrentRow && HighlightsWholeRow(split_)) flags |= cell_condition::HighlightedRow;
    if (columns.GetGridColumnAt(position).markRow == row) flags |= cell_condition::MarkedCell;
    return flags;
}

CellAlignment CellStyler::GetGeneralAlignment(int position) const {
    const bool left = split_.Columns().GetGridColumn(position).ownerFlags & GridColumn::GeneralIsLeft;
    // Right is the rule. Left needs both the owner's flag and a split that does not run from right
    // to left.
    return left && !split_.IsRightToLeft() ? CellAlignment::Left : CellAlignment::Right;
}

CellAlignment CellStyler::GetColumnAlignment(int position) const {
    const CellAlignment alignment = split_.Columns().GetStyle(position).GetAlignment();
    return alignment == CellAlignment::General ? GetGeneralAlignment(position) : alignment;
}

bool CellStyler::MergesCells(int position) const {
    return !split_.IsMultipleLines() && split_.Columns().MergesEqualCells(position);
}

void CellStyler::GetEditorStyle(GridStyle& style) {
    const Grid& grid = split_.OwnerGrid();
    const int position = split_.current.column;
    if (split_.Columns().KeepsEditor(position)) {
        const int editorRow = split_.Editing().editorRow;
        // Tries the editor's row, then the current row. This relies on `GetCellStyle` leaving the
        // style untouched when it fails, so the second try and the fallback start clean.
        if (!GetCellStyle(style, position, editorRow) && !GetCellStyle(style, position, grid.currentRow)) {
            style.Assign(split_.Styles().normal);
        }
        return;
    }
    if (!split_.Editing().IsCurrentCellEditable()) return style.Assign(split_.Styles().heading);

    if (!GetCellStyle(style, position, split_.CurrentCellRow())) style.Assign(grid.Styles().normal);
    // Goes from the widest to the narrowest: the grid's editor style, the split's, then the
    // column's, all over the cell's own style.
    style.MergeFromWithNamed(grid.Styles().editor, false);
    style.MergeFromWithNamed(split_.Styles().editor, false);
    style.MergeFromWithNamed(split_.Columns().GetStyle(position, ColumnPart::Editor), false);
}

HBRUSH CellStyler::PrepareEditorColours(HDC dc) {
    GridStyle style;
    GetEditorStyle(style);
    SetBkColor(dc, ResolveColor(style.GetBackColor()));
    SetTextColor(dc, ResolveColor(style.GetForeColor()));

    // A dithered colour has to line up with the cells around the editor.
    const HBRUSH brush = split_.OwnerGrid().Gdi().GetBrush(style.GetBackColor());
    UnrealizeObject(brush);
    // The split's client corner, in screen coordinates, becomes the brush origin, so the pattern
    // is counted from the split and not from the editor.
    POINT origin{};
    ClientToScreen(split_.Window(), &origin);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    return brush;
}

Status GetCellStyleForCaller(Grid& grid, CellStyleRequest& request) {
    const Split* split = grid.Splits().At(request.splitIndex);
    const int position = request.position;
    if (!split || !split->Columns().Contains(position) || !split->Columns().IsVisible(position)) return Status::Failed;

    GridStyle style;
    // Sends the style as it stands at the moment of the call, since `style` is captured by
    // reference: the row request sees the split's style, the cell request everything merged by
    // then. Rows are named by bookmark, as they may be out of view, and the caches are not used.
    const auto ask = [&](auto message, int column) {
        FetchStyleRequest fetch{.split = split->Number(),
                                .column = column,
                                .bookmark = request.bookmark,
                                .style = style.GetEffectiveRecord()};
        grid.OwnWindow().Send(message, fetch);
        return fetch.style;
    };
    const CellStyler& styler = split->Styler();
    const SplitColumnList& columns = split->Columns();
    styler.BeginStyle(style, position, request.row);
    if (!split->options.fetchRowStyle || styler.MergesCells(position)) {
        // The request carries the row style from one call to the next. A caller that reuses it
        // along a row has the owner asked once, but must clear it before another row. A column
        // that takes no row style clears it too, so the next one that does asks again.
        request.rowStyle.reset();
    } else if (!request.rowStyle) {
        request.rowStyle = ask(msg::FetchRowStyleByBookmark, 0);
    }
    style.MergeFromWithNamed(columns.GetStyle(position), true);
    if (request.rowStyle) style.SetFromRecord(*request.rowStyle);
    // Selection and highlight play no part here, so the conditions see a normal cell. The
    // temporary string supplies a terminated text and lives until the call returns.
    columns.GetStyle(position).ApplyConditions(style, cell_condition::Normal, std::string{request.text}.c_str());
    if (columns.FetchesStyle(position)) {
        style.SetFromRecord(ask(msg::FetchCellStyleByBookmark, columns.GetColumnNumber(position)));
    }
    // Settled here, because what general alignment means depends on the column and the split,
    // which the returned record does not carry.
    if (style.GetAlignment() == CellAlignment::General) style.SetAlignment(styler.GetGeneralAlignment(position));
    request.cellStyle = style.GetEffectiveRecord();
    return Status::Ok;
}

}  // namespace vtl
