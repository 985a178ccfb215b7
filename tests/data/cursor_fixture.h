#pragma once

#include <doctest.h>

#include <set>

#include "data/cursor/chunk_buffer.h"
#include "data/oledb/oledb_cursor.h"
#include "support/provider/memory_source.h"

namespace vtl::test {

/// The fields of MakeNumberedTable.
enum NumberedField { IdField, NameField, PriceField, NoteField };

using Log = std::vector<std::string>;

/// A bare cursor that records what it would tell its control.
class RecordingCursor : public OleDbCursor {
public:
    /// The entries of the log that begin with `phase`, or all of them, run together; the log starts afresh.
    std::string Take(std::string_view phase = "");

    HRESULT BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) override;
    HRESULT OnOkToDo(CursorCode code, const CursorArgs& args) override;
    HRESULT OnAboutToDo(CursorCode code, const CursorArgs& args) override;
    HRESULT OnNotify(CursorCode code, const CursorArgs& args, const VARIANT* value) override;
    HRESULT OnDidEvent(CursorCode code, const CursorArgs& args) override;

    /// Entries such as "notify 14 #3 c1": phase, code, the id of the row and the column.
    Log log;
    std::set<CursorCode> refusals;
    std::function<void(CursorCode)> onNotify;
    /// As a control's cursor does, delivers what was deferred before it answers whether a change may go ahead.
    bool drainsBeforeOkToDo = false;
    /// When set, the cursor has an unbound field "Extra", which defaults to "-", after the others.
    std::function<HRESULT(ChunkBuffer&)> fetchUnbound;
    int wakeUps = 0;
    int pausedWakeUps = 0;
    /// Cleared, the cursor has no way of being woken, as a control without a window.
    bool canWake = true;

private:
    void Record(std::string phase, CursorCode code, const CursorArgs& args);
    HRESULT FetchUnboundColumn(ChunkBuffer& buffer) override { return fetchUnbound(buffer); }
    HRESULT OnColumnValue(DBORDINAL ordinal, const Variant& value) override;
    void ReportLostChange(HRESULT) override { log.push_back("lost change"); }
    bool PostDeferred(bool afterPause) override {
        ++(afterPause ? pausedWakeUps : wakeUps);
        return canWake;
    }
};

/// A cursor over a table. At the end the provider must have got back all that it handed out.
struct CursorFixture {
    explicit CursorFixture(int rows = 100, RowsetOptions options = {})
        : CursorFixture(MakeNumberedTable(rows), options) {}
    explicit CursorFixture(std::shared_ptr<MemoryTable> table, RowsetOptions options = {});
    ~CursorFixture();

    /// Opens with every field fetched and the first row current, and forgets what that was reported as.
    void Open();
    void FetchAllFields();
    Blob Row(int id) const { return table->BookmarkOf(id); }
    /// The id of the window's current row, and that of the shared current row as the cursor sees it; 0 for none.
    int WindowRow();
    int Position(int offset = 0);
    /// A field of the window's current row; "<failed>" when it cannot be read.
    std::string Text(int column);
    HRESULT Write(int column, Variant value) { return cursor.SetValue(column, value); }

    std::shared_ptr<MemoryTable> table;
    InterfacePtr<MemorySource> source = MakeCom<MemorySource>();
    MemoryMember& member;
    InterfacePtr<MemoryRowset> rowset;
    RecordingCursor cursor;
};

/// "<null>" for VT_NULL.
std::string TextOf(Variant value);

}  // namespace vtl::test
