#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/typed_data_list.h"
#include "framework/win32/platform.h"
#include "grid/api/cell_text.h"
#include "grid/api/codes.h"
#include "grid/api/external_editor.h"

namespace vtl {

// A callback finds its owner by sending `msg::GetOwner` to the grid window. Columns and rows count from 1.

/// What an owner answers for a cell: a value, or a list of typed items. Of a list value, and of a list of items, the
/// cell shows the first and the last item, untranslated. A list that is handed over is freed by the grid once read,
/// even when it gives no value; a lent one stays the owner's.
class CellAnswer {
public:
    CellAnswer(CellText value = {}) : value_(std::move(value)) {}
    CellAnswer(std::unique_ptr<TypedDataList> list) : list_(list.get()), handedOver_(std::move(list)) {}
    static CellAnswer Lend(const TypedDataList& list) {
        CellAnswer answer;
        answer.list_ = &list;
        return answer;
    }

    const CellText& Value() const { return value_; }
    /// Null when the answer is a value.
    const TypedDataList* List() const { return list_; }

private:
    CellText value_;
    const TypedDataList* list_ = nullptr;
    std::unique_ptr<TypedDataList> handedOver_;
};

/// The value to show in a cell; empty for none. `formatter` is the column's external editor when that may format the
/// value.
using CellTextCallback = CellAnswer (*)(HWND grid, int column, int row, bool raw, ExternalEditorWrapper* formatter);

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
