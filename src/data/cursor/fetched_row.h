#pragma once

#include <optional>
#include <vector>

#include "data/cursor/row_handles.h"
#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

/// One value of a fetched row.
struct FetchedCell {
    /// Copies the value out. A NULL of the rowset reads as an empty text; `status` tells the two apart.
    [[nodiscard]] HRESULT GetValue(Variant& out) const;
    /// Points `out` at the value as ANSI text, which lies in the cell or in `textHolder`.
    [[nodiscard]] HRESULT GetText(RcString& textHolder, const char*& out) const;

    Variant value;
    /// Stands in for `value` when the provider delivered ANSI text, which is painted without conversion.
    std::optional<std::string> text;
    /// Hides the fetched value until the row is fetched again.
    std::optional<Variant> overrideValue;
    DBSTATUS status = DBSTATUS_E_UNAVAILABLE;
    bool unbound = false;
};

struct FetchedRow {
    Blob bookmark;
    /// One for each field of the cursor; those of fields that are not fetched stay empty.
    std::vector<FetchedCell> cells;
    /// The holes that a delete left in a keyset just before this row. The rowset counts them in its moves, though
    /// they cannot be read.
    int holesBefore = 0;
};

/// Neighbouring rows that were fetched together. It owns all that it holds, so it may outlive the cursor's columns
/// and accessors when an event handler rebinds in the middle of a fetch.
struct FetchedBlock {
    std::vector<FetchedRow> rows;
    std::vector<HeldRow> handles;
    /// The holes that were fetched after the last row.
    int holesAfter = 0;
};

}  // namespace vtl
