#pragma once

#include "framework/win32/variant.h"

namespace vtl {

class BoundControl;

/// Connects the control to its rows again, and shows them. Inside a data event this waits for the end of the fetch.
/// A cursor that cannot follow its new rows gives its failure, recorded as the control's error.
[[nodiscard]] HRESULT ReBind(BoundControl& control);

/// Reads a column, counted from 1, again for the rows that are fetched. A failure is recorded as the control's error.
[[nodiscard]] HRESULT Refetch(BoundControl& control, int column);

/// The same for one cell; an empty bookmark stands for the current row.
[[nodiscard]] HRESULT RefetchCell(BoundControl& control, int column, const Variant& bookmark);

/// Work that a method put off until a handler had supplied its rows has no caller left to answer: a failure goes to
/// the application as a data error, through the `Error` event, with what the data source said of it.
void ReportPutOff(BoundControl& control, HRESULT result);

/// Has the cursor of `RowSource` open on that property's data source again.
HRESULT OpenRowSource(BoundControl& control);

/// Replaces the columns by the two of a new control, which the next binding replaces by the fields.
void ClearFields(BoundControl& control);

}  // namespace vtl
