#pragma once

#include "data/binding/cursor_host.h"
#include "data/binding/event_guards.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/control/source_cursor.h"

namespace vtl {

class UnboundCursor;

/// The cursor of a control: it knows the grid's columns and display rows, feeds the unbound columns through an event,
/// and has the control follow every notification. Grid columns count from 1.
class ControlCursor : public OleDbCursor, public SourceCursor {
public:
    explicit ControlCursor(CursorHost& host);
    ~ControlCursor() override;

    // Opening and closing (control_cursor.cpp)

    /// Opens on the rows of a non-bound data mode. Without the companion data server there are none.
    void AttachUnbound(DataModeConstants dataMode);
    HRESULT OpenFromOwner(CursorOwner& owner) override;
    void Destroy() override;

    DISPID SourceProperty() const override { return dispid; }
    DISPID MemberProperty() const override { return memberKey; }
    HRESULT SetDataSource(IUnknown* source) override;
    HRESULT RefreshDataMember() override;
    HRESULT GetMemberNames(DISPID property, CALPOLESTR* names, int index) override;
    IUnknown* GetDataSource() const override { return OleDbCursor::GetDataSource(); }

    // Columns and display rows (control_cursor.cpp)

    void MapColumns() override;
    /// Takes a grid column, unlike the version that it overrides.
    bool IsColumnUpdatable(int gridColumn) override;
    /// DB_S_ENDOFROWSET when the data ends first: the cursor is then on the nearest row, and `anchorRow` says which.
    HRESULT MoveToDisplayRow(int row) override;

    /// Fires an event of the control inside the event's guard; E_FAIL, and nothing fired, for an event without one.
    /// A firing that succeeds ends the silence of a guard that has told the user of a refusal.
    HRESULT FireCursorEvent(CursorHost& host, DISPID event, std::initializer_list<EventArgument> arguments = {});

    // Single cells, past the fetch window (control_cursor_cells.cpp)

    HRESULT GetCellValue(int gridColumn, const Blob& bookmark, Variant& out) override;
    HRESULT GetCellValueDefault(const RcString& field, const Blob& bookmark, Variant& out) override;
    HRESULT RefetchColumn(int gridColumn) override;
    HRESULT RefetchCell(const Blob& bookmark, int gridColumn) override;
    /// Forgets that the event's guard has refused a change; false when it had not. With `retrying`, the firing that
    /// follows is the one retry after a refusal.
    bool ResetGuard(DISPID event, bool retrying);

    // Blocks of rows for other readers (control_cursor_cache.cpp)

    /// Moves the cache's position by `offset` rows, or to the end that lies in the way.
    HRESULT FetchCacheRows(RowCache& cache, int offset) override;
    HRESULT BindCacheColumns(RowCache& cache) override;
    /// These two answer DB_S_ENDOFROWSET for a row beyond the data. Columns count from 0 here.
    HRESULT GetCacheBookmark(RowCache& cache, int row, Variant& out) override;
    HRESULT GetCacheCellValue(RowCache& cache, int row, int column, Variant& out) override;

    // Notifications (control_cursor_notifications.cpp)

    HRESULT OnOkToDo(CursorCode code, const CursorArgs& args) override;
    HRESULT OnAboutToDo(CursorCode code, const CursorArgs& args) override;
    HRESULT OnNotify(CursorCode code, const CursorArgs& args, const VARIANT* value) override;
    HRESULT OnDidEvent(CursorCode code, const CursorArgs& args) override;
    bool HasPendingEdit() override;
    HRESULT CommitPendingEdit(bool fromPosition) override;
    void FlushGrid() override;
    void ReportLostChange(HRESULT failure) override;

    /// The host holds the lock while it follows a notification, except where it binds again.
    using OleDbCursor::positionLock;
    /// Whether `OnDidEvent` is bringing a new record into view.
    bool IsShowingInserted() const { return showingInserted_; }

protected:
    HRESULT BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) override;
    HRESULT FetchUnboundColumn(ChunkBuffer& buffer) override;
    HRESULT OnColumnValue(DBORDINAL ordinal, const Variant& value) override;
    bool PostDeferred(bool afterPause) override;
    /// The row that the control edits: the user's row, which need not be the shared current row.
    std::optional<Blob> RowBeingChanged() override;

    HostLink host_;

private:
    const ColumnInfo* FieldAt(int index);
    HRESULT ReadCell(const ColumnInfo& field, const Blob& bookmark, int gridColumn, Variant& out);
    HRESULT ReadUnboundCell(const Blob& bookmark, int gridColumn, Variant& out);
    HRESULT EnsureRowCached(RowCache& cache, int row);
    HRESULT FetchUnboundCacheValues(RowCache& cache);
    HRESULT RefetchInWindow(int field, const Blob& bookmark, int gridColumn);
    template <class Fire>
    HRESULT FireColumnFetches(CursorHost& host, Fire fire);

    /// E_FAIL when a handler cancels.
    HRESULT FireBeforeEvent(CursorHost& host, DISPID event);
    HRESULT AskBeforeCommit(CursorHost& host);
    HRESULT AskBeforeChange(CursorHost& host, CursorCode code);
    bool CommitsEachRow() const { return !IsWriteThrough() && !IsBatchMode(); }
    void ShowInsertedRow(CursorHost& host);

    InterfacePtr<UnboundCursor> unbound_;
    EventGuardList guards_;
    bool afterEventDue_ = false;  ///< From `OnNotify` to the `OnDidEvent` that follows it.
    bool insertDone_ = false;     ///< From an insert to the commit of its row.
    bool showingInserted_ = false;
    bool inBeforeInsert_ = false;
};

/// A second cursor over a control's data, which leaves the control alone whatever happens to the rows.
class PassiveControlCursor final : public ControlCursor {
public:
    using ControlCursor::ControlCursor;

    HRESULT OnOkToDo(CursorCode, const CursorArgs&) override { return S_OK; }
    HRESULT OnAboutToDo(CursorCode, const CursorArgs&) override { return S_OK; }
    HRESULT OnNotify(CursorCode, const CursorArgs&, const VARIANT*) override { return S_OK; }
    HRESULT OnDidEvent(CursorCode, const CursorArgs&) override { return S_OK; }
    bool HasPendingEdit() override { return false; }
    HRESULT CommitPendingEdit(bool) override { return S_OK; }
    /// The control's own cursor reports it.
    void ReportLostChange(HRESULT) override {}

protected:
    bool PostDeferred(bool) override { return false; }
};

}  // namespace vtl
