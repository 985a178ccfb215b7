#pragma once

#include <optional>

#include "splits/editors/cell_editor.h"

namespace vtl {

class CellText;
class GridStyle;
class Split;
enum class EditResult;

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

    /// An edit is in progress, or the cell is editable, the owner allows `key` to change it and one is marked now.
    [[nodiscard]] bool AdmitChange(int key);
    /// Beeps, unless the grid is quiet.
    void SignalRefusal() const;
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
    /// False when `PlaceEditor` would do nothing whatever the geometry: no editor, and none to be shown in this split.
    bool MayPlaceEditor(int row) const;
    /// Ends any edit and takes the editor away.
    void RemoveEditor(bool notify);
    /// Takes the editor away, and places a new one on the current row.
    void RenewEditor();
    /// The grid is releasing its editor.
    void ForgetEditor();
    /// Follows the cell after scrolling, layout or painting.
    void UpdateEditorPosition(bool keepHidden = false);
    /// Follows the cell after a layout, which may have changed its size under an opened edit as well.
    void FollowLayout();
    void LoadEditorText(int position, int row);
    /// Puts a text into the editor as a change, beginning an edit if need be.
    void SetEditorText(const char* text, SelectionMode selection);
    void SyncEditorFont();
    /// Grows or shrinks an editor with its text.
    void FitEditorToText();
    /// Centres the text in its editor, where the style asks for that.
    void CenterEditorText();
    /// Draws the frame around an editor that has grown; without a DC, into the grid's window.
    void DrawEditorFrame(HDC dc) const;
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
    bool CanOpenEdit() const;
    bool MakeEditor(GridStyle& style, bool resident);
    void LoadOpeningText(CellEditor& editor, bool loadText);
    void ShowOpenedEditor();
    void PlaceOpenedEditor();
    bool HasEditToCommit() const;
    EditResult CheckAndStore(bool accepted);
    EditResult Refuse();
    void ReleaseEditor();
    void RemoveEditorKeepingFocus();
    void TakeEditorAway(bool notify, bool focusBack);
    bool CellTakesEditor(int row);
    CellText ResidentText(int row);
    void ShowResidentEditor(const RECT& place, const CellText& value, bool takesFocus);
    void FollowEditability();
    void ShowScrollBar(bool show);
    int CountLines(int lineHeight, std::optional<RECT>& formatToRestore) const;
    void ResizeToLines(RECT place, int lines, int shownLines, bool framed);

    Split& split_;
    CellEditor* editor_ = nullptr;
    bool editing_ = false;
    /// The position that a kept editor was placed on; -1 for none.
    int editorPosition_ = -1;
    bool showsScrollBar_ = false;
    bool centersText_ = false;
    /// Where the cell of an editor that has grown lay, in the grid window's client coordinates.
    RECT grownFrom_{};
};

}  // namespace vtl
