#pragma once

#include "framework/win32/platform.h"

// How code that does not speak OLE DB reads a control's rows. The control answers `RowBlockSourceInterface` and the
// two interfaces beside it with a new object each time, and so does its ISVServices property.

namespace vtl {

/// The VT_UI1 values that stand where a bookmark may.
enum class RowBlockMarker : BYTE { Current = 1, BeforeFirst = 2, AfterLast = 3 };

/// The position is before the first row.
inline constexpr HRESULT RowBlockAtStart = MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 1);
/// The position is after the last row, or a block ends with the `AfterLast` marker.
inline constexpr HRESULT RowBlockAtEnd = MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 2);

/// Rows of a bookmark and some values each. Rows and columns count from 0.
struct RowBlockInterface : IUnknown {
    STDMETHOD(Lock)() = 0;
    STDMETHOD(Unlock)() = 0;
    STDMETHOD_(LONG, GetRowCount)() = 0;
    STDMETHOD_(LONG, GetColumnCount)() = 0;
    /// The grid column that the block's column 0 stands for.
    STDMETHOD_(short, GetFirstColumn)() = 0;
    /// These two lock the block, and answer null outside it.
    STDMETHOD_(VARIANT*, GetBookmarkPtr)(LONG row) = 0;
    STDMETHOD_(VARIANT*, GetValuePtr)(LONG row, short column) = 0;
    /// Fails while the block is locked.
    STDMETHOD(Resize)(LONG rows) = 0;
};

enum class RowsChange : LONG { Reset = 0, Refresh = 1, RowChanged = 2, RowInserted = 3, RowDeleted = 4 };

struct RowBlockSink : IUnknown {
    /// The bookmark is a byte array, or Empty when the change is about no row in particular.
    STDMETHOD(OnRowsChanged)(RowsChange change, VARIANT* bookmark) = 0;
};

/// The two methods that take a block make one when they are given null, and otherwise go on in the one given.
struct RowBlockProviderInterface : IUnknown {
    /// Goes to the row `offset` rows from a bookmark or a marker.
    STDMETHOD(Seek)(VARIANT* where, LONG offset) = 0;
    /// Reads the rows that follow the position, and goes to the last of them.
    STDMETHOD(FetchBlock)(RowBlockInterface** block) = 0;
    /// Another provider for the same control, positioned before the first row.
    STDMETHOD(Clone)(RowBlockProviderInterface** out) = 0;
    /// Rows of a name, a type and a size, with a code for a bookmark: -2 for the control, -1 for its caption, and then
    /// the number of each column.
    STDMETHOD(GetColumnBlock)(RowBlockInterface** block) = 0;
    STDMETHOD(Advise)(RowBlockSink* sink, LONG* cookie) = 0;
    STDMETHOD(Unadvise)(LONG cookie) = 0;
};

struct PathEvaluatorInterface : IUnknown {
    STDMETHOD(Reserved)() = 0;
    /// Reads a path such as `Columns(1).Caption` from the control, or else from its extender.
    STDMETHOD(Evaluate)(LPCWSTR path, VARIANT* result, BSTR* errorText) = 0;
};

/// Leads to a provider and an evaluator.
struct RowBlockSourceInterface : IUnknown {};

}  // namespace vtl

__CRT_UUID_DECL(vtl::RowBlockInterface, 0x8d3b6f10, 0x42c7, 0x4e59, 0xa6, 0x1d, 0x73, 0xf0, 0x5b, 0x9e, 0x28, 0xc4)
__CRT_UUID_DECL(vtl::RowBlockSink, 0x8d3b6f11, 0x42c7, 0x4e59, 0xa6, 0x1d, 0x73, 0xf0, 0x5b, 0x9e, 0x28, 0xc4)
__CRT_UUID_DECL(vtl::RowBlockProviderInterface, 0x8d3b6f12, 0x42c7, 0x4e59, 0xa6, 0x1d, 0x73, 0xf0, 0x5b, 0x9e, 0x28,
                0xc4)
__CRT_UUID_DECL(vtl::PathEvaluatorInterface, 0x8d3b6f13, 0x42c7, 0x4e59, 0xa6, 0x1d, 0x73, 0xf0, 0x5b, 0x9e, 0x28, 0xc4)
__CRT_UUID_DECL(vtl::RowBlockSourceInterface, 0x8d3b6f14, 0x42c7, 0x4e59, 0xa6, 0x1d, 0x73, 0xf0, 0x5b, 0x9e, 0x28,
                0xc4)
