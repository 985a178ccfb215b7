#pragma once

#include "companions/data_server/cursor_rows.h"
#include "companions/rowset/com_extension.h"
#include "companions/rowset/rowset_base.h"

namespace vtl {

/// The rowset over a cursor's rows. Where they are writable their values can be changed, at once; rows are never
/// inserted or deleted through it.
class CursorRowset final : public ComExtension<RowsetBase, IRowsetChange> {
public:
    explicit CursorRowset(std::shared_ptr<CursorRows> rows) : ComExtension(rows), rows_(std::move(rows)) {}

    /// Whether the row behind a handle is known to be gone.
    bool IsGone(HROW row);

    STDMETHODIMP SetData(HROW row, HACCESSOR accessor, void* buffer) override;
    STDMETHODIMP DeleteRows(HCHAPTER, DBCOUNTITEM, const HROW*, DBROWSTATUS*) override { return DB_E_NOTSUPPORTED; }
    STDMETHODIMP InsertRow(HCHAPTER, HACCESSOR, void*, HROW*) override { return DB_E_NOTSUPPORTED; }

private:
    void* FindInterface(REFIID iid) override;
    LONG Updatability() const override { return rows_->IsWritable() ? DBPROPVAL_UP_CHANGE : 0; }

    std::shared_ptr<CursorRows> rows_;
};

}  // namespace vtl
