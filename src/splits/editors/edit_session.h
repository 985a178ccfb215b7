#pragma once

#include "splits/editors/cell_editor.h"

namespace vtl {

class Split;

/// Editing the current cell of a split: placing the editor, and beginning, committing and ending an edit. A column that
/// keeps its editor has one on the current cell even while nothing is being edited.
class EditSession {
public:
    explicit EditSession(Split& split) : split_(split) {}

    /// Both are null while the split has no editor.
    CellEditor* Editor() const { return editor_; }
    HWND EditorWindow() const { return editor_ ? editor_->Window() : nullptr; }
    /// An edit is in progress.
    bool IsEditing() const { return editor_ && editing_; }
    bool IsCurrentCellEditable();

    /// Opens an edit on the current cell, with the cell's text or empty.
    void BeginEdit(bool loadText);
    /// Notes the first change in an editor that was there already.
    void MarkEditing();
    /// Stores the edited text; false when the owner refuses it. `reason` is VK_RETURN for the Enter key.
    [[nodiscard]] bool CommitEdit(int reason = 0);
    /// Commits a changed editor; true when there was one.
    bool CommitModifiedEdit();
    /// Ends the edit without storing; with `notify` the owner hears that it was cancelled.
    void EndEdit(bool notify);
    /// Puts the cell's own text back.
    void RevertEditor();
    /// True, with a beep, when an editor stands in the way of a mouse operation.
    bool RefuseWhileEditing();

    /// Puts the editor on the current column in `row`, if that column keeps one.
    void PlaceEditor(int row);
    /// Ends any edit and takes the editor away.
    void RemoveEditor(bool notify);
    /// Takes the editor away, and places a new one on the current row.
    void RenewEditor();
    /// Follows the cell after scrolling, layout or painting.
    void UpdateEditorPosition(bool keepHidden = false);
    void LoadEditorText(int position, int row);
    /// Puts a text into the editor as a change, beginning an edit if need be.
    void SetEditorText(const char* text, SelectionMode selection);
    void SyncEditorFont();
    /// Grows or shrinks an editor with its text.
    void FitEditorToText();
    void PlaceTextVertically();
    /// Handles a WM_COMMAND from the editor or the drop-down list.
    void OnEditorCommand(WPARAM wParam, LPARAM lParam);

    /// The row that a kept editor was placed on; -1 for none.
    int editorRow = -1;
    bool committing = false;
    bool commitRefused = false;
    /// The editor has grown beyond its cell, and is framed.
    bool grown = false;
    /// The mouse stored a value without an edit; the next commit reports it.
    bool storedWithoutEdit = false;
    /// A click is moving the current cell, so the editor takes the focus.
    bool placingForClick = false;
    bool removeAtNextPaint = false;

private:
    Split& split_;
    CellEditor* editor_ = nullptr;
    bool editing_ = false;
};

}  // namespace vtl
