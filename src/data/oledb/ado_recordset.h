#pragma once

#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"

namespace vtl {

/// The ADO recordset behind a data source, if there is one, reached through IDispatch alone.
class AdoRecordset {
public:
    AdoRecordset(IUnknown* source, const RcString& member);

    /// The type of its Bookmark property; VT_EMPTY when that cannot be read or no blob can hold it.
    VARTYPE BookmarkType() const;
    /// Whether its LockType leaves changes pending until the application sends the batch.
    bool LocksInBatches() const;

private:
    InterfacePtr<IDispatch> recordset_;
};

}  // namespace vtl
