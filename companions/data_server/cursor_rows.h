#pragma once

#include <functional>

#include "companions/rowset/row_source.h"
#include "data/unbound/unbound_cursor_interface.h"
#include "framework/server/server_module.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// Rows that come from a control's unbound cursor. Ordinal c + 1 is the control's column c.
class CursorRows : public RowSource {
public:
    explicit CursorRows(UnboundCursorInterface& cursor) : cursor_(&cursor) {}

    const std::vector<ColumnDescription>& Columns() const override { return columns_; }
    /// Asks the cursor for its columns, which may have changed since they were last read.
    [[nodiscard]] virtual HRESULT ReadColumns();

    /// False when the row is known to be gone.
    virtual bool Exists(const SourceRow&) const { return true; }
    virtual bool IsWritable() const { return false; }
    [[nodiscard]] virtual HRESULT SetValue(const SourceRow&, DBORDINAL, const Variant&) { return DB_E_NOTSUPPORTED; }

    /// Change a bookmark of the rowset into the one that the application knows the row by, and back.
    virtual void ToApplication(Variant&) const {}
    virtual void FromApplication(Variant&) const {}

protected:
    virtual ColumnDescription BookmarkColumn() const = 0;

    /// Reads in batches of a bounded size, each going on after the last row of the one before.
    using BatchReader = std::function<HRESULT(const RowPlace& from, size_t count)>;
    static HRESULT ReadInBatches(RowPlace from, size_t count, const std::vector<SourceRow>& rows,
                                 const BatchReader& read);

    const InterfacePtr<UnboundCursorInterface> cursor_;

private:
    LiveObject live_;
    std::vector<ColumnDescription> columns_;
};

/// The rows of the three modes in which the application answers events.
std::shared_ptr<CursorRows> MakeEventRows(UnboundCursorInterface& cursor);
/// The rows of an array.
std::shared_ptr<CursorRows> MakeStorageRows(UnboundCursorInterface& cursor);
/// The rows of the control's own rowset, with its unbound columns added.
std::shared_ptr<CursorRows> MakeUpstreamRows(UnboundCursorInterface& cursor);

}  // namespace vtl
