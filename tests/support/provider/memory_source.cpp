/*
 * Serves named in-memory rowsets through the DataSource interface and moves their row positions as
 * another consumer would. SetMember pairs a rowset with a new RowPosition and gives it the
 * source's call counter; getDataMember then chooses between rowset, position and `extension` by
 * the interface asked for. Setting a member is silent, so AnnounceMemberChanged has to follow
 * where listeners should know.
 */
#include "support/provider/memory_source.h"

#include <algorithm>

#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"

namespace vtl::test {

HRESULT MemoryMember::MoveTo(int id, HCHAPTER chapter) const {
    // IRowPosition wants the old position cleared before a new one is set. If that fails, no row
    // has been acquired yet.
    VTL_RETURN_IF_FAILED(position->ClearRowPosition());
    if (id == 0) return position->SetRowPosition(chapter, DB_NULL_HROW, DBPOSITION_NOROW);
    const HROW row = rowset->Acquire(id);
    const ScopeExit release([&] { rowset->ReleaseRows(1, &row, nullptr, nullptr, nullptr); });
    return position->SetRowPosition(chapter, row, DBPOSITION_OK);
}

int MemoryMember::CurrentId() const {
    HROW row = DB_NULL_HROW;
    if (FAILED(position->GetRowPosition(nullptr, &row, nullptr)) || !row) return 0;
    // GetRowPosition gives the caller a reference to the row; the guard drops it only after IdOf
    // has worked out the result.
    const ScopeExit release([&] { rowset->ReleaseRows(1, &row, nullptr, nullptr, nullptr); });
    return rowset->IdOf(row);
}

MemoryMember& MemorySource::SetMember(std::wstring name, InterfacePtr<MemoryRowset> rowset) {
    const auto former = std::ranges::find(members_, name, &MemoryMember::name);
    // A replaced member keeps its slot and so its index. Appending to a deque moves no element, so
    // references handed out earlier stay valid.
    MemoryMember& member = former == members_.end() ? members_.emplace_back() : *former;
    rowset->failing = failing;
    return member = {std::move(name), rowset, MakeCom<RowPosition>(rowset.Get())};
}

MemoryMember& MemorySource::SetMember(std::wstring name, std::shared_ptr<MemoryTable> table, RowsetOptions options) {
    return SetMember(std::move(name), MakeCom<MemoryRowset>(std::move(table), options));
}

MemoryMember* MemorySource::Member(std::wstring_view name) {
    const auto member = name.empty() ? members_.begin() : std::ranges::find(members_, name, &MemoryMember::name);
    return member == members_.end() ? nullptr : &*member;
}

void MemorySource::AnnounceMemberChanged(std::wstring_view name) {
    const Bstr text(name);
    // Loops over a copy because a listener may add or remove listeners while it is called; one
    // removed meanwhile is still told this time.
    for (const auto& listener : std::vector(listeners_)) listener->dataMemberChanged(text.Get());
}

STDMETHODIMP MemorySource::getDataMember(DataMember name, REFIID iid, IUnknown** out) {
    *out = nullptr;
    if (failing->Fails("DataSource::getDataMember")) return E_FAIL;
    const MemoryMember* member = Member(BstrView(name));
    if (!member) return E_INVALIDARG;
    InterfacePtr<IUnknown> object;
    if (iid != IID_IRowPosition) {
        object = member->rowset.As<IUnknown>(iid);
    } else if (member->position) {
        // Each request makes a new wrapper, so two consumers hold different objects over the one
        // position they share.
        object = MakeCom<CountingRowPosition>(member->position, failing).As<IUnknown>(iid);
    }
    // `object` is null when the member lacks the interface or has no position; then the extension
    // is asked.
    return (object ? object : extension.As<IUnknown>(iid)).CopyTo(out);
}

STDMETHODIMP MemorySource::getDataMemberName(LONG index, DataMember* name) {
    *name = nullptr;
    if (failing->Fails("DataSource::getDataMemberName")) return E_FAIL;
    if (index < 0 || index >= std::ssize(members_)) return E_INVALIDARG;
    *name = Bstr(members_[index].name).Detach();
    return S_OK;
}

STDMETHODIMP MemorySource::getDataMemberCount(LONG* count) {
    *count = 0;
    if (failing->Fails("DataSource::getDataMemberCount")) return E_FAIL;
    *count = static_cast<LONG>(members_.size());
    return S_OK;
}

STDMETHODIMP MemorySource::addDataSourceListener(DataSourceListener* listener) {
    if (failing->Fails("DataSource::addDataSourceListener")) return E_FAIL;
    listeners_.emplace_back(listener);
    return S_OK;
}

STDMETHODIMP MemorySource::removeDataSourceListener(DataSourceListener* listener) {
    // Compares raw pointers and drops the first match alone, so a listener added twice must be
    // removed twice.
    const auto found = std::ranges::find(listeners_, listener, &InterfacePtr<DataSourceListener>::Get);
    if (found == listeners_.end()) return E_INVALIDARG;
    listeners_.erase(found);
    return S_OK;
}

std::shared_ptr<MemoryTable> MakeNumberedTable(int rows, BookmarkStyle style) {
    // Must follow the order of the schema below, as the formula gets 0-based columns; Note, at 3,
    // falls to the default case.
    enum Column { Id, Name, Price };
    constexpr DBLENGTH NameSize = 40;
    constexpr int RowsPerNull = 5;
    const auto table = std::make_shared<MemoryTable>(
        std::vector<TableColumn>{{.name = L"Id",
                                  .type = DBTYPE_I4,
                                  .size = sizeof(LONG),
                                  .flags = DBCOLUMNFLAGS_ISFIXEDLENGTH,
                                  .autoIncrement = true},
                                 {.name = L"Name", .size = NameSize},
                                 {.name = L"Price", .type = DBTYPE_R8, .size = sizeof(double)},
                                 {.name = L"Note", .defaultValue = "none"}},
        style);
    // Row 5 gives "Row 5", 2.5 and a NULL note, as 5 % 5 is 0; row 6 gives "Row 6", 3.0 and "Note
    // 6".
    table->AddComputed(rows, [](int id, int column) -> Variant {
        switch (column) {
            case Id: return id;
            case Name: return "Row " + std::to_string(id);
            case Price: return id / 2.0;
            default: return id % RowsPerNull == 0 ? Variant::Null() : Variant("Note " + std::to_string(id));
        }
    });
    return table;
}

TableColumn ChapterColumn(std::wstring name) {
    return {std::move(name), DBTYPE_HCHAPTER, sizeof(HCHAPTER), DBCOLUMNFLAGS_ISCHAPTER};
}

}  // namespace vtl::test
