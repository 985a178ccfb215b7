#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "framework/win32/platform.h"
#include "grid/api/cell_text.h"
#include "grid/api/style_record.h"

// The records of the grid's requests to its owner. Splits, rows and columns count from 1, except in a field whose
// name ends in "Index".

namespace vtl {

/// The rows that a split is about to show. The owner may renumber the grid's rows to make room for them.
struct RowWindow {
    int shift = 0;   ///< Out: how far every row number has moved.
    int topRow = 0;  ///< In: the row wanted; out: the row to use.
    int rowCount = 0;
    int currentRow = 0;
    int visibleRows = 0;  ///< How many fit completely.

    /// A kept row number as it reads after the shift; 0, no row, stays. A number that nobody looks at again may be
    /// shifted without end, so it stops at the ends of the range of `int`.
    int Shifted(int row) const {
        if (row == 0) return 0;
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(row) + shift, INT_MIN, INT_MAX));
    }
};

struct ScrollMappingRequest {
    int splitIndex = 0;
    int page = 0;   ///< The bar's page, on its own scale.
    int value = 0;  ///< The row or the bar position to convert.
    int previousPosition = 0;
};

/// Asks for the style of a row or a cell. The grid applies the attributes that the owner adds to `style.mask`.
struct FetchStyleRequest {
    int condition = 0;  ///< The cell's `cell_condition` flags.
    int split = 0;
    int row = 0;
    int column = 0;                     ///< 0 in a row request.
    const VARIANT* bookmark = nullptr;  ///< Stands for `row` in the requests that `msg::QueryCellStyle` causes.
    StyleAttributes style;              ///< The style composed so far.
};

/// Asks the grid for the style of a cell that need not be in view.
struct CellStyleRequest {
    int splitIndex = 0;
    int row = 0;  ///< Only its parity matters.
    int position = 0;
    const VARIANT* bookmark = nullptr;  ///< Handed on to the owner's style requests.
    std::string_view text;              ///< What the conditions are matched against.
    /// In and out: the owner's style for the row, so that the next cell of that row need not ask again.
    std::optional<StyleAttributes> rowStyle;
    StyleAttributes cellStyle;  ///< Out.
};

struct OwnerDrawRequest {
    HDC dc = nullptr;
    int row = 0;
    int split = 0;
    int column = 0;
    RECT cell{};
};

struct CellInsetRequest {
    int split = 0;
    int row = 0;
    int column = 0;
    int left = 0;  ///< Out, like `right`: in tenths of the split's average character width.
    int right = 0;
};

struct CellDragRequest {
    int row = -1;  ///< Like `column`, -1 when the drag began on no cell.
    int column = -1;
    int split = 0;
    POINT start{};
};

/// What the owner may change in a tip before it is shown.
struct TipContent {
    StyleAttributes style;
    std::optional<std::string> text;  ///< Without a text there is no tip.
};

struct CellTipRequest : TipContent {
    int split = 0;
    int row = 0;  ///< A data row, or one of `tip_row`.
    int columnIndex = 0;
    bool fullyDisplayed = false;  ///< The whole text fits in the cell.
    int rowCount = 0;
    int topRow = 0;
};

/// Where a dragged thumb would take the split. For the horizontal bar, `topRow` and `rowCount` count columns.
struct ScrollTipInfo {
    RowWindow rows;
    CellText bookmark;  ///< Of the top row, when it is known.
};

struct ScrollTipRequest : TipContent {
    int split = 0;
    int page = 0;
    int thumbPosition = 0;
    int leftColumnIndex = 0;
    int rangeMaximum = 0;
    bool vertical = false;
    ScrollTipInfo target;
};

/// How drop-downs and tips appear and go, in the values that `AnimateWindowByConstants` takes. Effect 0 is none.
struct AnimationSettings {
    int effect = 0;
    int direction = 0;
    int milliseconds = 0;
    int closing = 0;
};

}  // namespace vtl
