#pragma once

#include <string>
#include <string_view>

#include "framework/win32/platform.h"
#include "grid/api/cell_text.h"
#include "grid/api/codes.h"
#include "grid/api/external_editor.h"

namespace vtl {

// A callback finds its owner by sending `msg::GetOwner` to the grid window. Columns and rows count from 1.

/// The value to show in a cell; empty for none. Of a list, the first and the last item are shown, untranslated.
/// `formatter` is the column's external editor when that may format the value.
using CellTextCallback = CellText (*)(HWND grid, int column, int row, bool raw, ExternalEditorWrapper* formatter);

/// The bookmark of a row; empty for none.
using BookmarkCallback = CellText (*)(HWND grid, int row);

/// Whether an edited text may stand; the callback may replace it.
using CheckCallback = bool (*)(HWND grid, int column, int row, std::string& text);

/// Stores an edited text; false when that failed.
using StoreCallback = bool (*)(HWND grid, int column, int row, std::string_view text);

/// True cancels what the grid was about to do.
using EventCallback = bool (*)(HWND grid, GridEvent event, int a, int b);

/// Answers `outline` flags, or a row for `OutlineOperation::FirstRow`. Levels count from 1.
using GroupOutlineCallback = int (*)(HWND grid, int row, int level, OutlineOperation operation,
                                     const CellText& bookmark);

/// Implements the cell editor of every column that has no external editor.
using EditorCallback = int (*)(EditorOperation operation, EditorExchange& exchange);

}  // namespace vtl
