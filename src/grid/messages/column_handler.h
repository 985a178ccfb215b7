#pragma once

#include "grid/api/codes.h"
#include "grid/messages/grid_router.h"
#include "grid/model/column_table.h"
#include "grid/model/grid_columns.h"
#include "grid/model/split_broadcast.h"
#include "grid/window/grid.h"

namespace vtl {

/// The column that a message names.
struct NamedColumn {
    Grid& grid;
    GridColumn& column;
    int number;

    GridColumn& Master() const { return *grid.Columns().GetMaster(number); }
    /// Has every split fetch and paint the column's cells again.
    void Refresh() const { grid.AllSplits().ForEachOtherSplitInvalidateColumn(nullptr, number); }
    void InvalidateCell(int row) const { grid.AllSplits().InvalidateCells(number, row); }
};

/// Adds a handler that takes the `NamedColumn` in place of the grid and the column's number. The grid first adds
/// columns up to that number; for one below 1 the handler is not called and the message fails or answers nothing.
template <class R, class L, class Handler>
void OnColumn(GridRouter& router, GridMessage<R(int, L)> message, Handler handler) {
    router.On(message, [handler](Grid& grid, int number, auto&&... argument) -> R {
        EnsureColumnCount(grid, number);
        if (GridColumn* const column = grid.Columns().GetAt(number)) {
            return handler(NamedColumn{grid, *column, number}, argument...);
        }
        if constexpr (std::is_same_v<R, Status>) return Status::Failed;
        return R();
    });
}

}  // namespace vtl
