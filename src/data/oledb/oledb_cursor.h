#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "data/cursor/data_cursor.h"
#include "data/oledb/column_reader.h"
#include "data/oledb/provider_error.h"
#include "data/oledb/source_connection.h"
#include "resources/enumerations.h"

namespace vtl {

class BlobSet;
class RowAccessor;

/// The cursor over one member of an OLE DB data source.
///
/// It keeps two positions apart: its own fetch position, where the next block starts, and the member's shared current
/// row, which is the row that the user is on and that changes apply to.
class OleDbCursor : public DataCursor, private ProviderEvents {
public:
    OleDbCursor();
    ~OleDbCursor() override;

    // Opening and closing (oledb_cursor.cpp).

    void Destroy() override;
    HRESULT OpenDataSource(IUnknown* source, const VARIANT* notifyValue, CursorOwner* owner) override;
    HRESULT OpenFromOwner(CursorOwner& owner) override;
    HRESULT Reconnect(bool passive) override;
    HRESULT Reopen(const VARIANT* notifyValue) override;
    void ReleaseColumnInfo() override;
    void Invalidate(HRESULT failure) override;
    bool IsOpen() const override { return Rowset() != nullptr; }
    IUnknown* GetDataSource() const override { return dataSource_.Get(); }
    InterfacePtr<IUnknown> GetSourceExtension() const override;
    RcString GetSourceName() const override { return dataMember_; }
    void SetSourceName(const RcString& name) override { dataMember_ = name; }
    HRESULT GetDataMemberNames(CALPOLESTR& out, int index) override;
    bool IsReadOnlySource() const override { return readOnlySource_; }
    void SetReadOnlySource(bool readOnly) override { readOnlySource_ = readOnly; }

    /// Not counted; null while closed.
    IRowsetLocate* Rowset() const { return member_.rowset.Get(); }
    /// The chapter in which the cursor works.
    HCHAPTER Chapter() const { return chapter_.Get(); }
    /// Whether the fields were read with chapters, and a chapter column was among them.
    bool HasChapters() const { return hasChapters_; }

    // Locating rows (oledb_locating.cpp).

    /// Sets the fetch position. While the provider is busy the move is put off until the next fetch.
    HRESULT LocateRow(const Blob& bookmark, int offset);
    [[nodiscard]] HRESULT GetRowBookmark(HROW row, Blob& out);
    HRESULT CheckRow(const Blob& bookmark, int offset) override;
    VARTYPE GetBookmarkType() override;
    VARTYPE GetRecordsetBookmarkType() const override { return recordsetBookmarkType_; }
    HRESULT GetApproximateCount(int& rows, bool& complete) override;
    HRESULT GetApproximatePosition(const Blob& bookmark, int& position, int& rows) override;
    HRESULT GetCurrentPosition(int& position, int& rows) override;
    HRESULT MoveToRatio(int numerator, int denominator) override;

    // The shared current row (oledb_position.cpp).

    HRESULT GetPosition(Blob& out, int offset) override;
    HRESULT SetPosition(const Blob& bookmark, int offset) override;
    HRESULT SyncFromRowPosition() override;
    bool IsAtEnd() override;

    // Reading values (oledb_fetching.cpp).

    HRESULT FetchAt(const Blob& bookmark, int offset) override { return LocateRow(bookmark, offset); }
    int SteppedHoles() const override { return steppedHoles_; }
    HRESULT FetchBlock(int count, FetchedBlock& block) override;
    HRESULT GetValueDirect(DBORDINAL ordinal, const Blob& bookmark, Variant& out) override;
    /// One value as text, or VT_NULL. A null row means the shared current row.
    [[nodiscard]] HRESULT GetColumnData(HROW row, DBORDINAL ordinal, Variant& out);

    // Finding (oledb_finding.cpp). `start` is a row's bookmark or BookmarkFirst, and receives the row found. No match
    // is DB_S_ENDOFROWSET with `skipCurrent` and E_FAIL without.

    [[nodiscard]] HRESULT FindText(Blob& start, const RcString& column, const RcString& text, bool exact,
                                   bool skipCurrent);
    [[nodiscard]] HRESULT FindRow(Blob& start, const RcString& column, const RcString& value,
                                  UnboundFindConstants compare, bool skipCurrent);
    /// Adds the bookmarks from `start` forwards to `end`, or to the last row when `end` does not follow.
    [[nodiscard]] HRESULT CollectBookmarkRange(const Blob& start, const Blob& end, BlobSet& out);

    // Changes (oledb_editing.cpp, oledb_committing.cpp).

    HRESULT SetValue(int column, Variant& value) override;
    HRESULT SetValueByName(const RcString& name, Variant& value) override;
    HRESULT InsertRow(EditKind kind) override;
    HRESULT DeleteRow() override;
    HRESULT Update(EditKind kind, bool fromNotification) override;
    /// Commits the shared current row when it has pending changes.
    HRESULT CommitCurrentRow();
    bool CancelUpdate() override;
    HRESULT UndoRowChanges() override;
    HRESULT GetErrorInfo(RcString& text, short& code) override;
    /// So that the account of an earlier failure is not taken for that of the next.
    void ForgetError() { error_.reset(); }
    bool IsUpdatable() const override { return rights_.canChange && updatable_ && !readOnlySource_; }
    bool CanDelete() const override { return rights_.canDelete && IsUpdatable(); }
    bool CanInsert() const override { return rights_.canInsert && IsUpdatable(); }
    bool IsColumnUpdatable(int column) override;
    bool IsWriteThrough() const override;
    bool IsBatchMode() const override { return !IsOpen() || !commitEachRow_; }
    void SetBatchMode(bool on) override;

    // Notifications that arrived while the provider was busy (oledb_row_changes.cpp).

    /// Delivers them in order, as long as the provider can be called; inside a drain that is running, nothing.
    HRESULT ProcessDeferred();
    void DrainDeferred();
    size_t DeferredCount() const { return deferred_.size(); }

protected:
    HRESULT BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) override;
    HRESULT CreateRowAccessor(const ColumnList& list) override;
    /// Arranges for a later call of ProcessDeferred: soon, or after a pause in which input is handled. False when
    /// that is impossible; the notifications then wait for the next drain.
    virtual bool PostDeferred(bool /*afterPause*/) { return false; }
    /// The row of the owner that a value is written into, by bookmark; nothing when it is the shared current row,
    /// and an empty bookmark when the owner's row cannot be found.
    virtual std::optional<Blob> RowBeingChanged() { return std::nullopt; }

    // For reading rows without moving. A start is a row's bookmark, BookmarkFirst or BookmarkLast.

    /// Changes the bookmark to that of the row `offset` rows from it, unless the answer is DB_S_ENDOFROWSET.
    [[nodiscard]] HRESULT OffsetBookmark(Blob& bookmark, int offset);
    RowBatch GetRowsFrom(const Blob& start, int offset, int count);

    /// While it is above 0, SetPosition does nothing.
    int positionLock = 0;
    /// Set while the owner is told that the rowset goes, which it cannot refuse.
    bool closing = false;

private:
    struct RowReader;
    struct Search;

    /// A row that a move arrived at; no row unless the result is S_OK.
    struct ReachedRow {
        HRESULT result = E_FAIL;
        HeldRow row{};
        Blob bookmark{};
        int travelled = 0;     ///< The provider's offset of the row, holes that were stepped over included.
        int holesStepped = 0;  ///< The holes that the move stepped over to reach the row.
    };

    struct SharedRow {
        HRESULT result = E_FAIL;
        DBPOSITIONFLAGS flags = DBPOSITION_NOROW;
        HeldRow row{};
        HeldChapter chapter{};
    };

    struct Notification {
        CursorCode code;
        DBEVENTPHASE phase;
        CursorArgs args;
    };

    /// What is known about the change under way; it belongs to one rowset.
    struct EditState {
        HeldRow newRow;  ///< Inserted, not yet committed.
        Blob positionBeforeInsert;
        /// The row being edited and the one after it, by which an edit that moves the row is noticed.
        Blob editedRowBookmark;
        Blob nextRowBookmark;
        /// The row being deleted and the one after it, by which its place is found again.
        Blob removedRowBookmark;
        Blob followingRowBookmark;
        bool rowDirty = false;  ///< This cursor wrote into the shared current row.
        /// Rows whose commit the owner refused and that are still pending: a commit of all rows leaves them out.
        std::vector<HeldRow> refusedRows;
    };

    /// Marks of the cursor's own changes, whose echoes from the provider are not passed on.
    struct OwnChanges {
        bool settingData = false;
        bool inserting = false;
        bool deleting = false;
        bool committingInsert = false;
        bool committingRow = false;
        bool selfNavigating = false;
    };

    HRESULT Connect(IUnknown* source);
    HRESULT ConnectMember(InterfacePtr<DataSource> source);
    InterfacePtr<DataSource> ResolveSource(InterfacePtr<DataSource> source);
    bool IsConnectedTo(IUnknown* source) const;
    void CloseAndReport();
    void Close();
    void Disconnect();
    /// S_OK when the rowset and its row position can be used.
    HRESULT CheckOpen() const;
    template <class Interface>
    HRESULT QueryRowset(InterfacePtr<Interface>& out) const;

    /// Finds a row without moving the fetch position. The start is never BookmarkCurrent.
    ReachedRow ReachRow(const Blob& start, int offset);
    ReachedRow ReachFromRemovedRow(int offset);
    /// `step` is the direction in which a move goes on over a hole, or 0 where it may not.
    ReachedRow ReadRowAt(const Blob& start, int offset, int direction, int step = 0);
    bool LeadsBackTo(const Blob& start, const Blob& reached, int offset);
    RowBatch GetRowsAt(const Blob& start, DBROWOFFSET offset, int count);
    /// The bookmark of the row after this one, or BookmarkLast; nothing when the provider cannot tell.
    std::optional<Blob> FollowerOf(const Blob& bookmark);
    void DetermineBookmarkColumn();
    void DetermineBookmarkTypes();

    SharedRow ReadSharedRow();
    HRESULT GetSharedBookmark(Blob& out);
    Blob NeighbourOfRemovedRow();
    HRESULT SetRowPosition(HROW row, DBPOSITIONFLAGS flags);
    HRESULT SetPositionOffEnd(DBPOSITIONFLAGS flags);
    bool IsSameRow(HROW a, HROW b) const;
    bool IsNewRow(HROW row) const { return edit_.newRow && IsSameRow(row, edit_.newRow.Get()); }
    bool IsCurrentRow(HROW row);
    bool IsRowInChapter(HROW row) const;

    RowBatch GetBlockRows(int count);
    HRESULT Find(Blob& start, const RcString& column, const Search& search);
    RowBatch FindByProvider(const Blob& start, DBORDINAL ordinal, const Search& search);
    RowBatch FindByScan(const Blob& start, DBORDINAL ordinal, const Search& search);
    /// Moves a walk on over that row: to it when it has a bookmark, else one row further from the last one that had.
    void StepOver(HROW row, Blob& from, DBROWOFFSET& offset);

    HRESULT SetColumnData(const ColumnInfo* field, Variant& value);
    /// Makes that row the shared current row, so that a change reaches it and not the row that others left current.
    HRESULT ShareRowBeingChanged();
    void BeginEdit();
    void EndEdit();
    HRESULT AddPendingRow();
    /// Removes a row that was inserted and never shown.
    HRESULT TakeBackInsert(HROW row);
    void ReportColumnValues();
    void ReturnToRowBeforeInsert();
    HRESULT UndoRow(HROW row);
    DBPENDINGSTATUS PendingStatus(HROW row) const;
    CursorArgs CurrentRowArgs();
    /// Commits that row, or all pending rows without one.
    HRESULT EndRowEdit(HROW row);
    HRESULT CommitNewRow(bool fromNotification);
    HRESULT ReportCommitted(const CursorArgs& args);
    HRESULT SendPendingRows(std::span<const HROW> rows, bool refused);
    /// No rows means all that are pending but those that the owner refused.
    HRESULT SendRows(std::span<const HROW> rows, bool refused);
    HRESULT ListAcceptedRows(IRowsetUpdate& update, std::vector<HeldRow>& out);
    bool IsRefused(HROW row) const;
    void KeepRefused(HROW row);
    void ForgetRefused(HROW row);
    HRESULT SendChange(bool refused, const std::function<HRESULT()>& call);
    /// Makes a call that changes data, and keeps the provider's account of its failure.
    HRESULT CallProvider(const std::function<HRESULT()>& call);
    HRESULT KeepError(HRESULT result);
    void RefreshErrorInfo();

    HRESULT OnRowPositionChange(DBREASON reason, DBEVENTPHASE phase, bool cantDeny) override;
    HRESULT OnFieldChange(HROW row, std::span<const DBORDINAL> columns, DBREASON reason, DBEVENTPHASE phase,
                          bool cantDeny) override;
    HRESULT OnRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase, bool cantDeny) override;
    HRESULT OnRowsetChange(DBREASON reason, DBEVENTPHASE phase) override;
    void OnDataMemberChanged(BSTR member) override;
    HRESULT DispatchNotification(CursorCode code, DBEVENTPHASE phase, bool cantDeny, const CursorArgs& args);
    HRESULT AskOkToDo(CursorCode code, const CursorArgs& args);
    void ReportDidEvent(CursorCode code, const CursorArgs& args);
    HRESULT AskToLeaveRow(bool cantDeny);
    void LeaveRow();
    void OnChapterChanged();
    HRESULT DispatchForEachColumn(CursorCode code, DBEVENTPHASE phase, bool cantDeny, const Blob& bookmark,
                                  std::span<const DBORDINAL> columns);
    void OnFieldRecalculated(CursorCode code, const CursorArgs& args);
    /// The answer to a change that is not passed on row by row.
    std::optional<HRESULT> FilterRowChange(std::span<const HROW> rows, DBREASON reason, DBEVENTPHASE phase);
    void OnForeignInsertUndone(HROW row, DBEVENTPHASE phase);
    std::optional<CursorArgs> RowChangeArgs(HROW row, DBREASON reason, DBEVENTPHASE phase);
    void RememberRemovedRow(HROW row);
    /// Whether that is the row whose bookmark was taken for a delete.
    bool IsRemovedRow(HROW row);
    HRESULT PassOnRowChange(DBREASON reason, DBEVENTPHASE phase, bool cantDeny, const CursorArgs& args);
    bool IsProviderBusy();
    void WakeForDeferred(bool afterPause);

    ProviderSinks sinks_;
    InterfacePtr<DataSource> dataSource_;
    RcString dataMember_;
    RcString connectedMember_;
    std::vector<std::wstring> memberNames_;
    MemberConnection member_;
    HeldChapter chapter_;
    HRESULT invalidResult_ = S_OK;  ///< What Invalidate was given.
    bool keepConnections_ = false;  ///< A changed rowset is being bound again: closing leaves it in place.
    bool inMemberChange_ = false;   ///< The source is calling its listeners, whose list must not change.

    Blob position_ = BookmarkFirst;
    int pendingOffset_ = 0;
    HeldRow heldRow_;       ///< The row at position_, or none.
    int steppedHoles_ = 0;  ///< Those of the last move.

    // Shared with the calls that use them, since a provider may fire events whose handlers close the cursor.
    std::shared_ptr<const RowReader> rowReader_;
    std::shared_ptr<const RowAccessor> bookmarkAccessor_;
    /// A FetchBlock is under way, inside whose events no other one succeeds.
    bool fetching_ = false;
    bool bindText_ = true;  ///< Cleared when the provider refuses ANSI text by reference.

    std::optional<BookmarkColumn> bookmarkColumn_;
    VARTYPE recordsetBookmarkType_ = VT_EMPTY;
    bool hasChapters_ = false;
    bool literalIdentity_ = false;
    UpdateRights rights_;
    bool updatable_ = true;
    bool readOnlySource_ = false;
    bool commitEachRow_ = true;
    bool batchModeSet_ = false;

    EditState edit_;
    OwnChanges own_;
    std::deque<Notification> deferred_;
    bool draining_ = false;
    std::optional<ProviderError> error_;
    LCID errorLocale_ = LOCALE_SYSTEM_DEFAULT;
};

template <class Interface>
HRESULT OleDbCursor::QueryRowset(InterfacePtr<Interface>& out) const {
    if (const HRESULT open = CheckOpen(); FAILED(open)) return open;
    return QueryInto(*Rowset(), out);
}

}  // namespace vtl
