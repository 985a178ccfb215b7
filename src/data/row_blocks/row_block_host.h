#pragma once

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/variant.h"

namespace vtl {

class RowBlockSourceList;
struct RowCache;

struct FieldDescription {
    RcString caption;
    VARTYPE type = VT_EMPTY;
    int size = 0;
};

/// All that a row-block provider knows of its control. Columns are the grid's, counted from 0.
class RowBlockHost {
public:
    /// These count the control.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual RcString DisplayName() const = 0;
    virtual RcString Caption() const = 0;
    virtual InterfacePtr<IDispatch> Dispatch() const = 0;
    /// The object with which the container extends the control, or null.
    virtual InterfacePtr<IDispatch> Extender() const = 0;
    virtual RowBlockSourceList& RowBlockSources() = 0;
    virtual int ColumnCount() const = 0;

    // These are E_FAIL while the control has no data.

    [[nodiscard]] virtual HRESULT GetFieldDescription(int column, FieldDescription& out) = 0;
    /// Moves a bookmark by `offset` rows, or to the end that lies in the way.
    [[nodiscard]] virtual HRESULT SeekCache(Blob& position, int offset) = 0;
    /// Prepares a cache that says which rows and columns are wanted. It is closed by its destruction.
    [[nodiscard]] virtual HRESULT OpenCache(RowCache& cache) = 0;
    /// These two answer DB_S_ENDOFROWSET for a row beyond the data.
    [[nodiscard]] virtual HRESULT ReadCacheBookmark(RowCache& cache, int row, Variant& out) = 0;
    [[nodiscard]] virtual HRESULT ReadCacheValue(RowCache& cache, int row, int column, Variant& out) = 0;

protected:
    ~RowBlockHost() = default;
};

}  // namespace vtl
