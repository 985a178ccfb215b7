#include "data/cursor_fixture.h"

namespace vtl::test {

std::string TextOf(Variant value) {
    if (value.IsNull()) return "<null>";
    return SUCCEEDED(value.ChangeType(VT_BSTR)) ? RcString::FromWide(value.bstrVal).Text() : "<no text>";
}

std::string RecordingCursor::Take(std::string_view phase) {
    std::string text;
    for (const std::string& entry : std::exchange(log, {})) {
        if (entry.starts_with(phase)) text += (text.empty() ? "" : ", ") + entry;
    }
    return text;
}

void RecordingCursor::Record(std::string phase, CursorCode code, const CursorArgs& args) {
    phase += " " + std::to_string(static_cast<int>(code));
    if (args.bookmark.Length() == sizeof(int)) phase += " #" + std::to_string(args.bookmark.Data()[0]);
    if (args.column) phase += " c" + std::to_string(*args.column);
    log.push_back(phase);
}

HRESULT RecordingCursor::BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) {
    const HRESULT result = OleDbCursor::BindColumns(list, skipObjects, level, withChapters);
    if (fetchUnbound) AddColumnName(list, "Extra", "-");
    return result;
}

HRESULT RecordingCursor::OnOkToDo(CursorCode code, const CursorArgs& args) {
    if (drainsBeforeOkToDo) DrainDeferred();
    Record("ok", code, args);
    return refusals.contains(code) ? E_FAIL : S_OK;
}

HRESULT RecordingCursor::OnAboutToDo(CursorCode code, const CursorArgs& args) {
    Record("about", code, args);
    return S_OK;
}

HRESULT RecordingCursor::OnNotify(CursorCode code, const CursorArgs& args, const VARIANT* value) {
    Record("notify", code, args);
    const HRESULT result = OleDbCursor::OnNotify(code, args, value);
    if (onNotify) onNotify(code);
    return result;
}

HRESULT RecordingCursor::OnDidEvent(CursorCode code, const CursorArgs& args) {
    Record("did", code, args);
    return S_OK;
}

HRESULT RecordingCursor::OnColumnValue(DBORDINAL ordinal, const Variant& value) {
    log.push_back("value " + std::to_string(ordinal) + "=" + TextOf(value));
    return S_OK;
}

CursorFixture::CursorFixture(std::shared_ptr<MemoryTable> rows, RowsetOptions options)
    : table(std::move(rows)), member(source->SetMember(L"Main", table, options)), rowset(member.rowset) {}

CursorFixture::~CursorFixture() {
    cursor.onNotify = nullptr;
    cursor.OpenDataSource(nullptr, nullptr, nullptr);
    CHECK(source->ListenerCount() == 0);
    if (member.position) CHECK(member.position->Point().SinkCount() == 0);
    member.position.Clear();
    CHECK(rowset->Point().SinkCount() == 0);
    CHECK(rowset->HeldRowCount() == 0);
    CHECK(rowset->HeldChapterCount() == 0);
    CHECK(rowset->AccessorCount() == 0);
    SetErrorInfo(0, nullptr);
}

void CursorFixture::Open() {
    REQUIRE(cursor.OpenDataSource(source.Get(), nullptr, nullptr) == S_OK);
    FetchAllFields();
    cursor.SyncFromRowPosition();
    cursor.Resync();
    cursor.log.clear();
}

void CursorFixture::FetchAllFields() {
    const ColumnList* fields = cursor.GetColumnInfo();
    for (int column = 0; fields && column < fields->Count(); ++column) cursor.SetColumnFetched(column, true, false);
}

int CursorFixture::WindowRow() {
    Blob bookmark;
    return cursor.GetBookmark(bookmark) == S_OK ? table->IdOf(bookmark) : 0;
}

int CursorFixture::Position(int offset) {
    Blob bookmark;
    CHECK(cursor.GetPosition(bookmark, offset) == S_OK);
    return table->IdOf(bookmark);
}

std::string CursorFixture::Text(int column) {
    const char* text = nullptr;
    return SUCCEEDED(cursor.GetValueRef(column, text)) ? text : "<failed>";
}

}  // namespace vtl::test
