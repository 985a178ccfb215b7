#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "data/binding/cursor_host.h"
#include "data/unbound/companion_interfaces.h"
#include "framework/server/server_module.h"
#include "framework/win32/com_object.h"
#include "framework/win32/guard.h"
#include "resources/enumerations.h"

namespace vtl {

/// Answers the companion data server's questions from a control's grid and events. The methods here are those that
/// all kinds share; the rest are E_NOTIMPL until a kind overrides them.
///
/// The cursor and its companion hold each other: whoever attaches them must call `Detach` or `ReleaseCompanion`.
class UnboundCursor : public ComObject<UnboundCursorInterface> {
public:
    /// Creates the companion. Without one, the cursor is no data source.
    void Attach();
    /// Leaves the cursor to live for as long as its companion does.
    void ReleaseCompanion() { companion_.Clear(); }
    /// The same, and lets go of the control too.
    void Detach();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP GetColumnCount(ULONG* count) override;
    STDMETHODIMP GetColumnType(UnboundColumnType* type, ULONG column) override;
    STDMETHODIMP GetColumnName(LPWSTR* name, ULONG column) override;
    STDMETHODIMP GetColumnField(ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ReadRows(RowBuffer** buffer, IDispatch** dispatch, ULONG rows, BOOL allColumns, BOOL fetchedOnly,
                          ULONG count, const LONG* columns) override;
    STDMETHODIMP GetStorageObject(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP GetUpstreamInterface(REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP SeekRelative(RowBuffer*, void*, VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP FetchColumnValue(VARIANT*, ULONG, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetApproxRowCount(ULONG* count) override;
    STDMETHODIMP FindData(VARIANT* start, BOOL readPrior, short column, VARIANT* value, short seekFlags,
                          VARIANT* newLocation) override;
    STDMETHODIMP GetFlags(ULONG*) override { return S_OK; }
    STDMETHODIMP UpdateRow(RowBuffer*, void*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteRow(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP AddRow(RowBuffer*, void*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP_(UnboundKind) GetKind() override { return kind_; }

protected:
    UnboundCursor(CursorHost& host, UnboundKind kind) : host_(host), kind_(kind) {}

    /// The exception boundary of a method: runs `body` with the control, or answers E_FAIL without one.
    template <class Body>
    HRESULT WithHost(Body body) {
        const InterfacePtr<IUnknown> alive(Unknown());
        const auto host = host_.Lock();
        return host ? Guard([&] { return body(*host); }) : E_FAIL;
    }

    virtual int CountColumns(const CursorHost& host) const { return host.ColumnCount(); }
    /// Finds a name for a grid column, counted from 1, that has no data field.
    virtual RcString NameColumn(CursorHost& host, int column);
    /// Makes up a name that no column has yet, and stores it as the column's data field.
    RcString GenerateName(CursorHost& host, int column);

private:
    LiveObject live_;
    /// The columns' data fields in lower case, gathered at the first name made, so that each further one costs
    /// no walk over the columns.
    std::optional<std::unordered_set<std::string>> takenNames_;
    HostLink host_;
    UnboundKind kind_;
    InterfacePtr<CompanionServer> companion_;
};

/// Null when the companion data server is not installed.
InterfacePtr<CompanionServer> CreateCompanion();

/// The attached cursor of a data mode; null for a mode that has none.
InterfacePtr<UnboundCursor> MakeUnboundCursor(CursorHost& host, DataModeConstants dataMode);

}  // namespace vtl
