#include "splits/editors/editor_host.h"

#include "grid/model/column_table.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"
#include "splits/columns/split_column_list.h"
#include "splits/editors/client_editors.h"
#include "splits/editors/edit_session.h"
#include "splits/split.h"

namespace vtl {
namespace {

std::unique_ptr<CellEditor> MakeEditor(Grid& grid, const EditorSetup& setup) {
    const int number = grid.GetCurrentColumn();
    const GridColumn* const column = grid.Columns().GetMaster(number);
    if (column && column->externalEditor) {
        const ComCellEditor::Options options{
            .maxLength = grid.options.editorMaxLength,
            .insert = grid.options.insertMode,
            .readOnly = !grid.options.allowEditing || !grid.CurrentSplit().options.allowEditing};
        return std::make_unique<ComCellEditor>(column->externalEditor, number, setup, options);
    }
    if (const auto callback = grid.Owner().editorCallback) return std::make_unique<CallbackCellEditor>(callback, setup);
    return std::make_unique<EditCellEditor>(setup);
}

}  // namespace

CellEditor* EditorHost::CreateCellEditor(const GridStyle& style, bool resident) {
    ReleaseCellEditor();
    if (!grid_.Window()) return nullptr;
    const Split& split = grid_.CurrentSplit();
    const bool mayScroll = split.Columns().GetAt(split.current.column).editMode != EditMode::Plain;
    auto editor = MakeEditor(grid_, {grid_.Window(), style, resident, grid_.IsRightToLeft(), mayScroll});
    // The owner may have had an editor placed while this one was being made.
    if (editor_ || grid_.IsGone() || !editor->Window()) {
        editor->Destroy();
        return nullptr;
    }
    editor_ = std::move(editor);
    return editor_.get();
}

void EditorHost::ReleaseCellEditor() {
    CellEditor* const editor = editor_.get();
    if (!editor) return;
    const Grid::Call call{grid_};
    for (Split* split : grid_.Splits().All()) split->Editing().ForgetEditor();
    // The editor still counts as the grid's while it hides, so that the owner hears of no focus change.
    editor->Hide();
    const bool keepsFocus = editor->Window() && GetFocus() == editor->Window();
    if (keepsFocus && !editor->NeedsFocusBack() && grid_.Window()) SetFocus(grid_.Window());
    if (editor_.get() != editor) return;
    grid_.Retire(std::move(editor_));
    editor->Destroy();
}

}  // namespace vtl
