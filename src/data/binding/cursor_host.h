#pragma once

#include <initializer_list>
#include <vector>

#include "data/cursor/cursor_notification.h"
#include "data/cursor/cursor_owner.h"
#include "framework/automation/event_argument.h"
#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/lifetime.h"

namespace vtl {

class ControlCursor;
class RowBlockSourceList;
struct ColumnInfo;
struct RowBuffer;

/// All that the cursors know of the control that they serve. Columns are the grid's, counted from 1.
class CursorHost : public CursorOwner {
public:
    /// These count the control.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    // Columns

    virtual int ColumnCount() const = 0;
    virtual RcString ColumnCaption(int column) const = 0;
    virtual RcString ColumnDataField(int column) const = 0;
    virtual void SetColumnDataField(int column, const RcString& name) = 0;
    virtual bool IsColumnLocked(int column) const = 0;
    /// Counts the names that were made up for columns without a data field, from 0.
    virtual int NextGeneratedName() = 0;

    /// The column's field in the control's own cursor: NoColumn, null or false when it has none.
    virtual int FieldIndexOfColumn(int column) = 0;
    virtual const ColumnInfo* FieldOfColumn(int column) = 0;
    virtual bool IsColumnFetched(int column) = 0;
    virtual void ResetFieldIndexCache() = 0;
    virtual bool ShowsHierarchy() const = 0;

    // Where the rows of the non-bound modes come from

    /// Null for none.
    virtual InterfacePtr<IUnknown> Storage() const = 0;
    /// The grid's columns, or in AddItem mode the items' fields if those are more.
    virtual int StorageColumnCount() const = 0;
    virtual int ApproxCount() const = 0;
    /// An empty buffer whose cells stand for those columns, here counted from 0.
    virtual InterfacePtr<RowBuffer> CreateRowBuffer(int rows, std::vector<short> columns) = 0;

    // Events

    virtual bool CanDeliverEvents() const = 0;
    virtual HRESULT FireEvent(DISPID event, std::initializer_list<EventArgument> arguments) = 0;
    virtual Variant BookmarkToVariant(const Blob& bookmark) = 0;
    virtual void ShowEventError(DISPID event) = 0;
    /// Has the guard of that event reset, and the rows refreshed, once the fetch is over.
    virtual void PostGuardCleanup(DISPID event) = 0;

    /// Whether a handler of an event that supplies rows or values is running; see `DataEventScope`.
    virtual bool InDataEvent() const = 0;
    virtual void EnterDataEvent() = 0;
    virtual void LeaveDataEvent() = 0;
    /// Inside a data event these have the rebind or the repaint done when the fetch is over, and answer true.
    virtual bool PostponeRebind() = 0;
    virtual bool PostponeRepaint() = 0;

    // Edits

    virtual bool HasEditedRow() const = 0;
    /// The display row whose values are being changed; 0 when none is.
    virtual int EditedRow() const = 0;
    virtual bool IsAddingNewRow() const = 0;
    /// False when the text in the cell editor was refused.
    virtual bool CommitCellEdit() = 0;
    virtual HRESULT WritePendingValues(ControlCursor& cursor, bool fromPosition) = 0;
    virtual HRESULT SetCellValue(int column, const Variant& value) = 0;

    // The display

    virtual int FirstVisibleRow() const = 0;
    virtual void FlushGridMessages() = 0;
    /// Has `ProcessDeferred` called soon, or after a pause in which input is handled first; false when that is
    /// impossible.
    virtual bool WakeCursor(bool afterPause) = 0;
    /// Tells the user of a failure of the data that no call returns, with the provider's account of it.
    virtual void ReportDataError(HRESULT failure) = 0;
    /// Makes the grid show what the cursor reports. `value` may be null.
    virtual HRESULT FollowNotification(ControlCursor& cursor, CursorCode code, const CursorArgs& args,
                                       const VARIANT* value) = 0;
    /// Keeps the current row on a new record that has no bookmark yet.
    virtual void HoldInsertedRow() = 0;

    /// The outside readers that want to hear of changed rows.
    virtual const RowBlockSourceList& RowBlockSources() const = 0;

protected:
    ~CursorHost() = default;

private:
    friend class HostLink;
    Lifetime lifetime_;
};

/// An uncounted reference to a host, for objects that outsiders may keep for longer than the control.
class HostLink {
public:
    explicit HostLink(CursorHost& host) : host_(&host), watch_(host.lifetime_.Watch()) {}

    /// Keeps the control alive; null once it has gone or let go.
    [[nodiscard]] InterfacePtr<CursorHost> Lock() const { return InterfacePtr(watch_.Destroyed() ? nullptr : host_); }
    void Detach() { host_ = nullptr; }

private:
    CursorHost* host_;
    LifetimeWatch watch_;
};

/// Surrounds the firing of an event that supplies rows or values.
class [[nodiscard]] DataEventScope {
public:
    explicit DataEventScope(CursorHost& host) : host_(host) { host_.EnterDataEvent(); }
    DataEventScope(const DataEventScope&) = delete;
    DataEventScope& operator=(const DataEventScope&) = delete;
    ~DataEventScope() { host_.LeaveDataEvent(); }

private:
    CursorHost& host_;
};

}  // namespace vtl
