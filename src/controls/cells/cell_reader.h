#pragma once

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;
class DataCursor;
class ExternalEditorWrapper;

/// Reads the values of cells, and formats them. Columns and display rows count from 1.
class CellReader {
public:
    explicit CellReader(BoundControl& control) : control_(control) {}

    /// A cell as the user sees it, pending edits included: into `value`, or when that is null into `text`. With
    /// `format`, by the column's number format. `formatter` may be null; it is given the cell's unformatted value.
    [[nodiscard]] HRESULT GetCellDisplayText(int column, int row, RcString& text, Variant* value, bool format,
                                             ExternalEditorWrapper* formatter);
    /// The formatted text of a cell, through a second cursor over the same data, which is on `bookmark`.
    [[nodiscard]] HRESULT GetReportCellText(DataCursor& cursor, int column, const Blob& bookmark, RcString& text);
    /// Reads past the fetch window, and so works inside a data event. With `format` the value is the display text.
    [[nodiscard]] HRESULT GetCellByBookmark(int column, const Blob& bookmark, Variant& value, bool format);
    /// Whether the cell must be read by its bookmark, because the fetch window has only a part of it, or none.
    bool CellNeedsFullValue(int column, int row, const Blob* bookmark = nullptr);

private:
    BoundControl& control_;
};

}  // namespace vtl
