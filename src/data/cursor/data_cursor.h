#pragma once

#include <memory>
#include <vector>

#include "data/cursor/column_list.h"
#include "data/cursor/cursor_notification.h"
#include "data/cursor/fetch_window.h"

namespace vtl {

class ChunkBuffer;
class CursorOwner;
class RowCache;

/// Which edit an Update ends, or an InsertRow begins.
enum class EditKind { CurrentRow = 1, NewRow = 3 };

/// The one interface through which a control reads, positions and changes its rows, whatever the data mode. It owns
/// the fields and a window of fetched rows, and leaves everything that touches a rowset to the derived classes.
///
/// Moves answer S_OK when they reach a row and DB_S_ENDOFROWSET when they run off an end. They take BookmarkFirst
/// (before the first row), BookmarkLast (after the last) and BookmarkCurrent besides the bookmarks of rows. Columns
/// are 0-based indexes into the ColumnList unless they are called grid columns.
class DataCursor : protected BlockSource, public std::enable_shared_from_this<DataCursor> {
public:
    /// Makes a cursor that lives until Destroy has been called and every KeepAlive has ended.
    template <class Cursor, class... Args>
    static Cursor* Create(Args&&... args) {
        const auto cursor = std::make_shared<Cursor>(std::forward<Args>(args)...);
        static_cast<DataCursor&>(*cursor).self_ = cursor;
        return cursor.get();
    }

    DataCursor(const DataCursor&) = delete;
    DataCursor& operator=(const DataCursor&) = delete;
    virtual ~DataCursor();

    /// Names the control property that the cursor serves.
    void Init(DISPID property);
    /// Reports Closing, closes, and gives the cursor up.
    virtual void Destroy();
    /// Hold the result across anything that may fire an event: a handler may destroy the cursor.
    [[nodiscard]] std::shared_ptr<DataCursor> KeepAlive() { return weak_from_this().lock(); }

    // Opening and closing.

    /// Opens on a source, or closes when it is null. `notifyValue` comes back through OnNotify.
    virtual HRESULT OpenDataSource(IUnknown* source, const VARIANT* notifyValue, CursorOwner* owner) = 0;
    /// Opens on the source and member that the owner's properties name.
    virtual HRESULT OpenFromOwner(CursorOwner& owner) = 0;
    /// Connects to the same source again; a passive cursor then gets no notifications of rows and positions.
    virtual HRESULT Reconnect(bool passive) = 0;
    virtual HRESULT Reopen(const VARIANT* notifyValue) = 0;
    /// Forgets the rows and the fields. A cursor over a rowset also closes.
    virtual void ReleaseColumnInfo();
    /// Makes every later use of the rowset answer `failure`.
    virtual void Invalidate(HRESULT failure) = 0;
    virtual bool IsOpen() const = 0;
    /// Not counted; null when there is none.
    virtual IUnknown* GetDataSource() const = 0;
    /// The source's SourceOptionsInterface, when it has one.
    virtual InterfacePtr<IUnknown> GetSourceExtension() const = 0;
    /// The data member's name.
    virtual RcString GetSourceName() const = 0;
    virtual void SetSourceName(const RcString& name) = 0;
    /// Lists the source's members in task memory: all of them for a negative index, else the one at that index.
    virtual HRESULT GetDataMemberNames(CALPOLESTR& out, int index) = 0;
    virtual bool IsReadOnlySource() const = 0;
    virtual void SetReadOnlySource(bool readOnly) = 0;

    // Fields.

    /// Reads the fields on first use; null when they cannot be read. Closing or rebinding ends the list.
    const ColumnList* GetColumnInfo();
    /// A bound field by name: null, or NoColumn, when there is none.
    const ColumnInfo* FindColumnByName(const RcString& name);
    int FindColumnIndex(const RcString& name);
    /// Chooses the fields that are fetched. With `keepRecent`, one that was read lately is not dropped.
    void SetColumnFetched(int column, bool fetch, bool keepRecent);
    bool IsColumnFetched(int column) const;

    // The window of fetched rows.

    FetchWindow& Window() { return window_; }
    virtual HRESULT MoveTo(const Blob& bookmark, int offset);
    /// Moves to the shared current row, or to the nearest row when that lies off an end.
    virtual HRESULT Resync();
    /// Empties the window; the next read fetches again from its current row.
    void FlushWindow();
    /// Sets the fetch position and, on success, anchorRow.
    HRESULT SeekWithAnchor(int anchor, const Blob& bookmark, int offset);
    /// Fetches one row of the window again, in place.
    virtual HRESULT RefreshRow(const Blob& bookmark);
    bool HasRows() const { return window_.TotalRows() > 0; }
    bool GetWindowBookmark(Blob& out, int index) const { return window_.GetWindowBookmark(out, index); }

    // The window's current row. Reads fill an empty window, and answer E_FAIL without a row or for a field that is
    // not fetched; error::CannotInitializeBindings when the fetch cannot be prepared.

    [[nodiscard]] HRESULT GetBookmark(Blob& out);
    [[nodiscard]] HRESULT GetValue(int column, Variant& out);
    [[nodiscard]] HRESULT GetValueByName(const RcString& name, Variant& out);
    /// The text stays valid until the next GetValueRef or until the window drops the row.
    [[nodiscard]] HRESULT GetValueRef(int column, const char*& out);
    [[nodiscard]] HRESULT GetValueRefByName(const RcString& name, const char*& out);
    [[nodiscard]] HRESULT GetColumnStatus(int column, DBSTATUS& status);
    /// Whether the window's value is missing or truncated, so that the caller must read it another way.
    bool NeedsFullValue(int column);
    /// Overrides a fetched value without writing to the rowset; null shows the fetched value again.
    HRESULT SetCellValue(int column, DBSTATUS status, const VARIANT* value);
    /// The same with a text; a null text overrides with VT_NULL.
    HRESULT SetCellText(int column, DBSTATUS status, const char* text);

    // The current row that all consumers of the data member share.

    /// The bookmark of the row `offset` rows from it; BookmarkFirst or BookmarkLast off the ends.
    [[nodiscard]] virtual HRESULT GetPosition(Blob& out, int offset) = 0;
    virtual HRESULT SetPosition(const Blob& bookmark, int offset) = 0;
    /// Makes the first row current when no row is.
    virtual HRESULT SyncFromRowPosition() = 0;
    virtual bool IsAtEnd() = 0;

    // The rowset itself.

    /// Answers as a move to that row would, without moving.
    [[nodiscard]] virtual HRESULT CheckRow(const Blob& bookmark, int offset) = 0;
    /// Reads one value as text, or VT_NULL, past the window. An empty bookmark means the shared current row.
    [[nodiscard]] virtual HRESULT GetValueDirect(DBORDINAL ordinal, const Blob& bookmark, Variant& out) = 0;
    /// `complete` is false while the provider is still adding rows.
    [[nodiscard]] virtual HRESULT GetApproximateCount(int& rows, bool& complete) = 0;
    /// Positions are 0-based.
    [[nodiscard]] virtual HRESULT GetApproximatePosition(const Blob& bookmark, int& position, int& rows) = 0;
    /// The position of the window's current row.
    [[nodiscard]] virtual HRESULT GetCurrentPosition(int& position, int& rows) = 0;
    /// Sets the fetch position; the window is left as it is.
    virtual HRESULT MoveToRatio(int numerator, int denominator) = 0;
    /// The type of the rowset's bookmark column, and that of the Bookmark property of the recordset behind the
    /// source. VT_EMPTY when unknown.
    virtual VARTYPE GetBookmarkType() = 0;
    virtual VARTYPE GetRecordsetBookmarkType() const = 0;

    // Changes, which apply to the shared current row.

    /// A text for a field of another type is converted in place.
    [[nodiscard]] virtual HRESULT SetValue(int column, Variant& value) = 0;
    [[nodiscard]] virtual HRESULT SetValueByName(const RcString& name, Variant& value) = 0;
    [[nodiscard]] virtual HRESULT InsertRow(EditKind kind) = 0;
    [[nodiscard]] virtual HRESULT DeleteRow() = 0;
    virtual HRESULT Update(EditKind kind, bool fromNotification) = 0;
    /// Undoes the pending new row, and answers whether there was one to undo.
    virtual bool CancelUpdate() = 0;
    virtual HRESULT UndoRowChanges() = 0;
    /// The provider's account of the last failure. S_FALSE when the source marked it as one of its own.
    [[nodiscard]] virtual HRESULT GetErrorInfo(RcString& text, short& code) = 0;

    virtual bool IsUpdatable() const = 0;
    virtual bool CanDelete() const = 0;
    virtual bool CanInsert() const = 0;
    virtual bool IsColumnUpdatable(int column) = 0;
    /// Whether the provider stores every change at once.
    virtual bool IsWriteThrough() const = 0;
    /// Whether committing is left to the data source.
    virtual bool IsBatchMode() const = 0;
    virtual void SetBatchMode(bool on) = 0;

    // Notifications, in the order of their phases. A failure or S_FALSE from the first two refuses the change.

    virtual HRESULT OnOkToDo(CursorCode, const CursorArgs&) { return S_OK; }
    virtual HRESULT OnAboutToDo(CursorCode, const CursorArgs&) { return S_OK; }
    /// An override calls this first: it drops the fields when they must be read again.
    virtual HRESULT OnNotify(CursorCode code, const CursorArgs& args, const VARIANT* value);
    virtual HRESULT OnDidEvent(CursorCode, const CursorArgs&) { return S_OK; }
    /// OnNotify for a code that is about no row in particular.
    HRESULT Notify(CursorCode code) { return OnNotify(code, {}, nullptr); }

    // What a cursor that knows its grid adds.

    virtual void MapColumns() {}
    virtual bool HasPendingEdit() { return false; }
    virtual HRESULT CommitPendingEdit(bool /*fromPosition*/) { return S_OK; }
    virtual void FlushGrid() {}
    /// A change failed where no caller hears of it, such as when another consumer leaves the row.
    virtual void ReportLostChange(HRESULT /*failure*/) {}
    virtual HRESULT MoveToDisplayRow(int /*row*/) { return E_NOTIMPL; }
    virtual HRESULT RefetchColumn(int /*gridColumn*/) { return E_NOTIMPL; }
    virtual HRESULT RefetchCell(const Blob& /*bookmark*/, int /*gridColumn*/) { return E_NOTIMPL; }
    virtual HRESULT GetCellValue(int /*gridColumn*/, const Blob& /*bookmark*/, Variant&) { return E_NOTIMPL; }
    virtual HRESULT GetCellValueDefault(const RcString& /*field*/, const Blob&, Variant&) { return E_NOTIMPL; }
    virtual HRESULT FetchCacheRows(RowCache&, int /*offset*/) { return E_NOTIMPL; }
    virtual HRESULT BindCacheColumns(RowCache&) { return E_NOTIMPL; }
    virtual HRESULT GetCacheBookmark(RowCache&, int /*row*/, Variant&) { return E_NOTIMPL; }
    virtual HRESULT GetCacheCellValue(RowCache&, int /*row*/, int /*column*/, Variant&) { return E_NOTIMPL; }

    DISPID dispid = 0;                  ///< The control's data-source property.
    DISPID memberKey = DISPID_UNKNOWN;  ///< The control's data-member property, if it has one.
    int anchorRow = 0;                  ///< The display row that the control associates with the current row.
    bool reorderPosted = false;         ///< A refresh for RowsReordered is on its way to the control.

protected:
    DataCursor();

    /// Reads the rowset's fields into the list. GetColumnInfo already answers that list during the call.
    virtual HRESULT BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) = 0;
    /// Prepares FetchBlock for the fields that are fetched now.
    virtual HRESULT CreateRowAccessor(const ColumnList& list) = 0;
    /// Appends an unbound field; `defaultValue` may be null.
    static void AddColumnName(ColumnList& list, const char* name, const char* defaultValue);
    /// Gives the fetched unbound fields of new rows their defaults, then lets FetchUnboundColumn fill them. A
    /// failure empties the block.
    [[nodiscard]] HRESULT FillUnboundColumns(FetchedBlock& block);
    virtual HRESULT FetchUnboundColumn(ChunkBuffer&) { return S_OK; }
    /// Receives a value that the provider put into the pending new row.
    virtual HRESULT OnColumnValue(DBORDINAL /*ordinal*/, const Variant&) { return E_NOTIMPL; }

private:
    /// Fields that nobody reads stop being fetched after a few preparations.
    struct ColumnFetchState {
        bool fetched = false;
        bool usedSinceFill = false;
        int idleFills = 0;
    };

    HRESULT FillWindow();
    HRESULT PrepareFetch();
    HRESULT ReadCurrentCell(int column, const FetchedCell*& cell);
    void ReloadCurrentRow(const Blob& bookmark);

    std::shared_ptr<DataCursor> self_;
    std::shared_ptr<ColumnList> columns_;
    std::vector<ColumnFetchState> states_;
    FetchWindow window_;
    bool windowValid_ = false;  ///< The row accessor fits the fields that are fetched.
    RcString textHolder_;
};

}  // namespace vtl
