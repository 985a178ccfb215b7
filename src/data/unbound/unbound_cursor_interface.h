#pragma once

#include <array>
#include <cstdint>

#include "data/oledb/source_interfaces.h"
#include "resources/dual_interfaces.h"

namespace vtl {

/// Where an unbound cursor's rows come from.
enum class UnboundKind : LONG {
    Plain = 0,        ///< The UnboundReadData event.
    Extended = 1,     ///< The UnboundReadDataEx event.
    Application = 2,  ///< The ClassicRead event.
    Storage = 3,      ///< An array.
    Rowset = 4,       ///< The control's own rowset, together with its unbound columns.
};

struct UnboundColumnType {
    VARTYPE type = VT_BSTR;
    std::array<std::uint8_t, 6> padding{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ULONG count = 1;
    ULONG fromRowset = 0;
};

/// What the companion data server asks a control for the rows of its rowset; the identifier is `UnboundCursorId`.
///
/// Columns are the grid's, counted from 0. A null pointer is E_INVALIDARG, a method that the kind lacks E_NOTIMPL, and
/// everything E_FAIL once the control has let go. Any method that fires events runs the application's handlers.
/// Asked for `DataSource`, the cursor answers with the companion's.
struct UnboundCursorInterface : IUnknown {
    STDMETHOD(GetColumnCount)(ULONG* count) = 0;
    STDMETHOD(GetColumnType)(UnboundColumnType* type, ULONG column) = 0;
    /// `*name` is null or a text in task memory, and is replaced by one.
    STDMETHOD(GetColumnName)(LPWSTR* name, ULONG column) = 0;
    /// The column's ordinal in the upstream rowset; 0 for an unbound column.
    STDMETHOD(GetColumnField)(ULONG column, ULONG* ordinal) = 0;

    /// Makes an empty buffer of that many rows, and hands out two references to it. Without `allColumns` it has the
    /// `count` listed columns, and with `fetchedOnly` first those that the control fetches; its `ColumnIndex` tells
    /// which column a cell stands for.
    STDMETHOD(ReadRows)
    (RowBuffer** buffer, IDispatch** dispatch, ULONG rows, BOOL allColumns, BOOL fetchedOnly, ULONG count,
     const LONG* columns) = 0;
    /// The array, or null when there are no rows.
    STDMETHOD(GetStorageObject)(IUnknown** storage) = 0;
    STDMETHOD(GetUpstreamInterface)(REFIID iid, void** out) = 0;
    /// Fills a buffer from `ReadRows` forwards, beginning `offset` rows from the bookmark `start`, and lowers its
    /// `RowCount` to the rows found. From VT_NULL, 1 is the first row and -1 the last. `reserved` must not be null.
    /// `approximatePosition` may be; it receives what the application says of the first row read, or 0.
    STDMETHOD(SeekRelative)
    (RowBuffer* buffer, void* reserved, VARIANT* start, LONG offset, LONG* approximatePosition) = 0;
    /// The value of an unbound column in a row of the upstream rowset. `value` is overwritten.
    STDMETHOD(FetchColumnValue)(VARIANT* bookmark, ULONG column, VARIANT* value) = 0;
    STDMETHOD(GetApproxRowCount)(ULONG* count) = 0;
    /// The search includes the start row. `newLocation` stays as it was unless the application answers.
    STDMETHOD(FindData)
    (VARIANT* start, BOOL readPrior, short column, VARIANT* value, short seekFlags, VARIANT* newLocation) = 0;
    /// The rowset kind sets `*flags` to 1; the others leave it alone.
    STDMETHOD(GetFlags)(ULONG* flags) = 0;

    /// These three fail unless an event takes the change, and the controls declare none that does.
    STDMETHOD(UpdateRow)(RowBuffer* buffer, void* reserved, VARIANT* bookmark) = 0;
    STDMETHOD(DeleteRow)(VARIANT* bookmark) = 0;
    STDMETHOD(AddRow)(RowBuffer* buffer, void* reserved, VARIANT* newBookmark) = 0;

    STDMETHOD_(UnboundKind, GetKind)() = 0;
};

}  // namespace vtl

__CRT_UUID_DECL(vtl::UnboundCursorInterface, 0x5e0c9a45, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)
