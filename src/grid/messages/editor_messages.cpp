// The messages about the cell editor that the grid answers for whichever split is current.

#include "grid/api/editing_messages.h"
#include "grid/input/split_keyboard.h"
#include "grid/messages/grid_router.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"
#include "grid/window/grid_tips.h"
#include "splits/editors/edit_session.h"
#include "splits/editors/editor_host.h"
#include "splits/split.h"

namespace vtl {
namespace {

// Cell tips resume whether or not the commit succeeds; the answer tells the caller which it was.
bool CommitEdit(Grid& grid) {
    grid.Tips().ResumeCellTips();
    return grid.CurrentSplit().Editing().CommitEdit();
}

// An edit stays open while the user is in another application.
void CheckFocus(Grid& grid) {
    Split& split = grid.CurrentSplit();
    // Nothing is committed while the split has the focus, or while the grid's top-level window is
    // not the foreground window.
    if (split.HasFocus() || GetAncestor(grid.Window(), GA_ROOT) != GetForegroundWindow()) return;
    // The heading row is repainted after a successful commit only, and not in the
    // three-dimensional view.
    if (split.Editing().CommitEdit() && !grid.view.threeD) grid.AllSplits().InvalidateRowInAllSplits(rows::Heading);
}

// Answers 0 unless the given window is that of the grid's present editor, so a late request about
// an earlier editor gets no result from its successor.
LRESULT GetEditorResult(Grid& grid, HWND window) {
    const CellEditor* const editor = grid.Editors().Editor();
    return editor && editor->Window() == window ? editor->GetResult() : 0;
}

bool EditorKeepsKey(Grid& grid, int key) {
    const Split& split = grid.CurrentSplit();
    const HWND editor = split.Editing().EditorWindow();
    // With no editor window the answer is false, and the keyboard code is not asked.
    return editor && split.Keyboard().EditorKeepsKey(editor, key);
}

// The option keeps the limit, cut to 16 bits, even when no editor exists; an existing editor is
// told at once.
void SetEditorMaxLength(Grid& grid, int length) {
    grid.options.editorMaxLength = LOWORD(length);
    if (CellEditor* const editor = grid.Editors().Editor()) editor->SetMaxLength(grid.options.editorMaxLength);
}

}  // namespace

void AddEditorMessages(GridRouter& router) {
    router.On(msg::CommitEdit, CommitEdit);
    router.On(msg::CheckFocus, CheckFocus);
    router.On(msg::GetEditorResult, GetEditorResult);
    router.On(msg::EditorKeepsKey, EditorKeepsKey);
    router.On(msg::SetEditorMaxLength, SetEditorMaxLength);
}

}  // namespace vtl
