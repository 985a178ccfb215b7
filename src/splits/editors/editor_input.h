#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class CellEditor;
class DropDownList;
class EditSession;
class Grid;
class Split;

/// One message to the window of a split's editor. The owner sees most of them first, and may release the editor then.
class EditorInput {
public:
    EditorInput(Split& split, CellEditor& editor, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT Handle();

private:
    bool IsReleased() const;
    /// Leaves the message to the editor's window.
    LRESULT PassOn() const;
    /// False when the owner keeps the message. It may change the parameters of one that is no mouse message.
    bool OwnerPassesBack();

    LRESULT OnFocusChange();
    LRESULT OnPaint();
    LRESULT OnSetModify();
    LRESULT OnOutsideChange();

    LRESULT OnMouse();
    LRESULT OnWheel();
    LRESULT OnLeftButton();
    LRESULT OnRightButton();

    LRESULT OnKey();
    LRESULT OnKeyDown();
    LRESULT OnSystemKeyDown();
    LRESULT AfterMoveKey(int key);

    LRESULT OnTyped();
    LRESULT OnCharacter();
    LRESULT OnEscape();
    LRESULT OnTabOrEnter();
    LRESULT InsertCharacter(UINT character);
    void TakeSnapshot();
    bool Overwrites(UINT character) const;
    void PrepareOverwrite();
    void InsertDoubleByte(UINT character);
    void ReportInsertion(bool replacedSelection) const;

    LRESULT OnClipboardChange();
    LRESULT OnPaste();

    bool IsLockedEdit() const;
    /// The cell may be changed by this key, and the editor is still there.
    bool AdmitChange(int key) const;
    bool HasFormatObject() const;

    Grid& grid_;
    Split& split_;
    EditSession& editing_;
    DropDownList& list_;
    CellEditor& editor_;
    UINT message_;
    WPARAM wParam_;
    LPARAM lParam_;
};

}  // namespace vtl
