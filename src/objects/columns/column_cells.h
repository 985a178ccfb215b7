#pragma once

#include "objects/columns/column_handle.h"

// The cells of a column, as a script reads, writes and searches them. Failures are returned, and not recorded.

namespace vtl {

enum class CellForm {
    Text,   ///< Formatted, and translated by the column's value items.
    Value,  ///< As the data has it.
};

/// In the current row, with what is being typed.
[[nodiscard]] HRESULT ReadCurrentCell(const ColumnHandle& column, CellForm form, Variant& value);
[[nodiscard]] HRESULT WriteCurrentCell(const ColumnHandle& column, const Variant& value);

[[nodiscard]] HRESULT ReadCell(const ColumnHandle& column, const Variant& bookmark, CellForm form, Variant& value);

/// Repaints the cell, if it is in view. An empty bookmark stands for the current row.
[[nodiscard]] HRESULT RefreshCell(const ColumnHandle& column, const Variant& bookmark);

/// `Column.Find`: gives the bookmark of the row found, or Null.
[[nodiscard]] HRESULT FindCell(const ColumnHandle& column, const Arguments& arguments, Variant& bookmark);

}  // namespace vtl
