#pragma once

#include <memory>

#include "splits/editors/cell_editor.h"

namespace vtl {

class Grid;
class GridStyle;

/// Owns the grid's one cell editor, which the current split borrows.
class EditorHost {
public:
    explicit EditorHost(Grid& grid) : grid_(grid) {}

    /// Both are null when there is no editor.
    CellEditor* Editor() const { return editor_.get(); }
    HWND EditorWindow() const { return editor_ ? editor_->Window() : nullptr; }

    /// Replaces the editor by one of the kind that the current column calls for; null when none can be made.
    CellEditor* CreateCellEditor(const GridStyle& style, bool resident);
    /// Takes the editor from every split, destroys its window and retires it.
    void ReleaseCellEditor();

private:
    Grid& grid_;
    std::unique_ptr<CellEditor> editor_;
};

}  // namespace vtl
