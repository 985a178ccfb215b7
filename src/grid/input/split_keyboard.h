#pragma once

#include "framework/win32/platform.h"

namespace vtl {

class Split;

/// Moves the current cell by key, with the owner's consent.
class SplitKeyboard {
public:
    explicit SplitKeyboard(Split& split) : split_(split) {}
    virtual ~SplitKeyboard();

    /// True when the key was handled. `systemKey` means that Alt is held.
    bool OnKey(int key, LPARAM keyData, bool systemKey);
    /// The key is one of the split's, so its release is swallowed too.
    bool WantsKey(int key, bool systemKey) const;
    /// The key acts inside the editor rather than moving the current cell.
    bool EditorKeepsKey(HWND editor, int key) const;

protected:
    virtual void MoveNextRow();
    virtual void MovePrevRow();
    virtual void MoveNextColumn();
    virtual void MovePrevColumn();
    virtual void PageDown();
    virtual void PageUp();
    /// Makes a row current after the view has been paged to it.
    void FinishPageMove(int key, int row);
    /// Has the owner's selection follow a move to `row`, where the grid is set up for that.
    void NotifyKeySelection(int key, int row);

    Split& split_;

private:
    bool OnSystemKey(int key);
    void OnTab();
    bool OnEnter();
    void CommitInPlace();
    void EnterFilterBar();
    void MoveHome();
    void MoveEnd();
};

}  // namespace vtl
