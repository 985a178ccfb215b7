#include "data/oledb/oledb_cursor.h"

#include <algorithm>

#include "data/cursor/cursor_owner.h"
#include "data/oledb/source_interfaces.h"
#include "framework/win32/com_object.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// Stands in for a rowset that must fail from now on.
class FailStub final : public ComObject<IRowsetLocate> {
public:
    explicit FailStub(HRESULT result) : result_(result) {}

    STDMETHODIMP AddRefRows(DBCOUNTITEM, const HROW*, DBREFCOUNT*, DBROWSTATUS*) override { return result_; }
    STDMETHODIMP GetData(HROW, HACCESSOR, void*) override { return result_; }
    STDMETHODIMP GetNextRows(HCHAPTER, DBROWOFFSET, DBROWCOUNT, DBCOUNTITEM*, HROW**) override { return result_; }
    STDMETHODIMP ReleaseRows(DBCOUNTITEM, const HROW*, DBROWOPTIONS*, DBREFCOUNT*, DBROWSTATUS*) override {
        return result_;
    }
    STDMETHODIMP RestartPosition(HCHAPTER) override { return result_; }
    STDMETHODIMP Compare(HCHAPTER, DBBKMARK, const BYTE*, DBBKMARK, const BYTE*, DBCOMPARE*) override {
        return result_;
    }
    STDMETHODIMP GetRowsAt(HWATCHREGION, HCHAPTER, DBBKMARK, const BYTE*, DBROWOFFSET, DBROWCOUNT, DBCOUNTITEM*,
                           HROW**) override {
        return result_;
    }
    STDMETHODIMP GetRowsByBookmark(HCHAPTER, DBCOUNTITEM, const DBBKMARK*, const BYTE**, HROW*, DBROWSTATUS*) override {
        return result_;
    }
    STDMETHODIMP Hash(HCHAPTER, DBBKMARK, const DBBKMARK*, const BYTE**, DBHASHVALUE*, DBROWSTATUS*) override {
        return result_;
    }

private:
    HRESULT result_;
};

/// A private interface that the source offers in place of a data member.
template <class Interface>
InterfacePtr<Interface> GetExtension(DataSource* source) {
    InterfacePtr<Interface> extension;
    if (!source || FAILED(GetDataMember(*source, {}, __uuidof(Interface), extension.PutVoid()))) return nullptr;
    return extension;
}

CALPOLESTR ToCountedStrings(std::span<const std::wstring> names) {
    std::vector<TaskMemory<OLECHAR>> copies;
    for (const std::wstring& name : names) {
        std::ranges::copy(name, copies.emplace_back(TaskMemory<OLECHAR>::Allocate(name.size() + 1)).Get());
    }
    auto array = TaskMemory<LPOLESTR>::Allocate(copies.size());
    std::ranges::transform(copies, array.Get(), &TaskMemory<OLECHAR>::Detach);
    return {static_cast<ULONG>(copies.size()), array.Detach()};
}

}  // namespace

OleDbCursor::OleDbCursor() : sinks_(*this) {}

OleDbCursor::~OleDbCursor() {
    sinks_.Detach();
    keepConnections_ = false;
    Close();
}

void OleDbCursor::Destroy() {
    sinks_.Detach();
    keepConnections_ = false;
    DataCursor::Destroy();
}

HRESULT OleDbCursor::OpenFromOwner(CursorOwner& owner) {
    Variant source;
    if (FAILED(owner.GetSourceProperty(dispid, source))) source.Clear();
    if (memberKey != DISPID_UNKNOWN) {
        Variant member;
        const bool named = SUCCEEDED(owner.GetSourceProperty(memberKey, member)) && member.vt == VT_BSTR;
        dataMember_.AssignWide(named ? member.bstrVal : nullptr);
    }
    return OpenDataSource(ObjectOf(source), nullptr, &owner);
}

HRESULT OleDbCursor::OpenDataSource(IUnknown* source, const VARIANT* notifyValue, CursorOwner* owner) {
    const auto alive = KeepAlive();
    // The source may be our own, which closing would let go.
    const InterfacePtr<IUnknown> held(source);
    Notify(CursorCode::NewRowGone);
    // A handler of the rebinding may choose other data; then there is nothing to keep.
    if (!IsConnectedTo(source)) keepConnections_ = false;
    if (!source) {
        CloseAndReport();
        return S_OK;
    }

    const HRESULT connected = Connect(source);
    if (owner) {
        errorLocale_ = owner->AmbientLocale();
        if (owner->IsInHtmlDocument() && !Query<IUnknown>(source, UnboundCursorId)) SetBatchMode(true);
    }
    if (FAILED(connected) && !(owner && owner->IsDesignMode())) return connected;
    return OnNotify(CursorCode::Opened, {}, notifyValue);
}

void OleDbCursor::CloseAndReport() {
    if (!IsOpen()) return ReleaseColumnInfo();
    {
        const ScopedValue telling(closing, true);
        OnOkToDo(CursorCode::LeavingRow, {});
    }
    if (HasPendingEdit()) Update(EditKind::CurrentRow, false);
    ReleaseColumnInfo();
    Notify(CursorCode::Closing);
}

HRESULT OleDbCursor::Reopen(const VARIANT* notifyValue) {
    return OpenDataSource(GetDataSource(), notifyValue, nullptr);
}

HRESULT OleDbCursor::Reconnect(bool passive) {
    const auto alive = KeepAlive();
    const HRESULT result = Connect(GetDataSource());
    if (passive && !keepConnections_) member_.Unadvise();
    return result;
}

bool OleDbCursor::IsConnectedTo(IUnknown* source) const {
    return source && Query<DataSource>(source) == dataSource_ && dataMember_ == connectedMember_;
}

HRESULT OleDbCursor::Connect(IUnknown* source) {
    if (!source) return E_FAIL;
    if (keepConnections_) {
        ReleaseColumnInfo();
    } else {
        InterfacePtr<DataSource> given;
        VTL_RETURN_IF_FAILED(QueryInto(*source, given));
        VTL_RETURN_IF_FAILED(ConnectMember(ResolveSource(std::move(given))));
    }
    updatable_ = Query<IRowsetChange>(Rowset()) && !readOnlySource_;
    chapter_ = ReadSharedRow().chapter;
    return S_OK;
}

InterfacePtr<DataSource> OleDbCursor::ResolveSource(InterfacePtr<DataSource> source) {
    // The companion shows group rows on behalf of another source, whose mark it inherits.
    if (!source.As<IUnknown>(CompanionClassId)) readOnlySource_ = false;
    if (const auto delegate = GetExtension<SourceDelegateInterface>(source.Get())) {
        InterfacePtr<IUnknown> inner;
        delegate->GetDelegate(inner.Put());
        if (auto innerSource = inner.As<DataSource>()) source = std::move(innerSource);
    }
    const auto options = GetExtension<SourceOptionsInterface>(source.Get());
    if (options && options->IsReadOnly()) readOnlySource_ = true;
    return source;
}

HRESULT OleDbCursor::ConnectMember(InterfacePtr<DataSource> source) {
    MemberConnection member;
    const HRESULT opened = member.Open(*source, dataMember_, sinks_);
    // A row that is pending in the same rowset must still be found by whoever cancels or commits it.
    EditState edit = member.rowset == member_.rowset ? std::exchange(edit_, {}) : EditState{};
    ReleaseColumnInfo();

    // The source is kept even when its member cannot be opened: a designer still lists its members and columns.
    dataSource_ = source;
    connectedMember_ = dataMember_;
    const HRESULT listening = sinks_.ListenTo(source.Get());
    VTL_RETURN_IF_FAILED(opened);
    VTL_RETURN_IF_FAILED(listening);
    member_ = std::move(member);
    edit_ = std::move(edit);
    return S_OK;
}

void OleDbCursor::ReleaseColumnInfo() { Close(); }

void OleDbCursor::Close() {
    Disconnect();
    if (keepConnections_) return;
    edit_ = {};
    deferred_.clear();
    member_ = {};
    invalidResult_ = S_OK;
    if (!inMemberChange_) sinks_.ListenTo(nullptr);
    dataSource_.Clear();
    memberNames_.clear();
}

void OleDbCursor::Disconnect() {
    DataCursor::ReleaseColumnInfo();
    if (!keepConnections_) member_.Unadvise();
    heldRow_.Reset();
    chapter_.Reset();
    rowReader_.reset();
    bookmarkAccessor_.reset();
    bindText_ = true;
    bookmarkColumn_.reset();
    recordsetBookmarkType_ = VT_EMPTY;
    if (!batchModeSet_) commitEachRow_ = true;
}

void OleDbCursor::Invalidate(HRESULT failure) {
    Disconnect();
    if (!IsOpen()) return;
    edit_ = {};
    // What was put off concerns rows that can no longer be read.
    deferred_.clear();
    invalidResult_ = FAILED(failure) ? failure : E_FAIL;
    member_.rowset = MakeCom<FailStub>(invalidResult_);
}

HRESULT OleDbCursor::CheckOpen() const { return IsOpen() ? invalidResult_ : E_FAIL; }

InterfacePtr<IUnknown> OleDbCursor::GetSourceExtension() const {
    return GetExtension<SourceOptionsInterface>(dataSource_.Get());
}

HRESULT OleDbCursor::GetDataMemberNames(CALPOLESTR& out, int index) {
    out = {};
    const auto source = dataSource_;
    if (!source) return S_OK;
    if (index < 0 || memberNames_.empty()) memberNames_ = ReadMemberNames(*source);
    const std::span names(memberNames_);
    if (!names.empty() && index < std::ssize(names))
        out = ToCountedStrings(index < 0 ? names : names.subspan(index, 1));
    return S_OK;
}

HRESULT OleDbCursor::BindColumns(ColumnList& list, bool skipObjects, int level, bool withChapters) {
    if (level == 0) list.Clear();
    VTL_RETURN_IF_FAILED(invalidResult_);
    const auto rowset = member_.rowset;
    const auto source = dataSource_;
    const HRESULT result = ReadColumns(list, {rowset.Get(), source.Get(), dataMember_},
                                       {skipObjects, withChapters, readOnlySource_}, level);
    hasChapters_ = !list.chapters.empty();
    VTL_RETURN_IF_FAILED(result);
    literalIdentity_ = ReadLiteralIdentity(rowset.Get());
    rights_ = ReadUpdateRights(rowset.Get());
    return S_OK;
}

}  // namespace vtl
