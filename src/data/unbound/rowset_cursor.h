#pragma once

#include "data/unbound/unbound_cursor.h"

namespace vtl {

class DataCursor;

/// Lets the companion present a control's rowset, together with the control's unbound columns, as one rowset.
class RowsetCursor final : public UnboundCursor {
public:
    explicit RowsetCursor(CursorHost& host) : UnboundCursor(host, UnboundKind::Rowset) {}

    /// Takes the rowset that the control's cursor is open on, and attaches the companion. Call `ReleaseCompanion` once
    /// the companion's rowset has been taken.
    [[nodiscard]] HRESULT Init(const DataCursor& cursor);

    STDMETHODIMP GetColumnField(ULONG column, ULONG* ordinal) override;
    STDMETHODIMP GetUpstreamInterface(REFIID iid, void** out) override;
    STDMETHODIMP FetchColumnValue(VARIANT* bookmark, ULONG column, VARIANT* value) override;
    STDMETHODIMP GetFlags(ULONG* flags) override;

private:
    RcString NameColumn(CursorHost& host, int column) override;

    InterfacePtr<IUnknown> upstream_;
};

}  // namespace vtl
