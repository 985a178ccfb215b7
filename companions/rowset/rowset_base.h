#pragma once

#include <map>

#include "companions/rowset/accessor_table.h"
#include "companions/rowset/handle_table.h"
#include "companions/rowset/notify_point.h"
#include "framework/win32/com_object.h"

namespace vtl {

/// A scrollable, searchable rowset with bookmarks over a RowSource. Every fetch asks the source again, also for rows
/// that are held. It is read-only; a derived class adds IRowsetChange through `ComExtension`.
class RowsetBase : public ComObject<WithBases<IRowsetScroll, IRowsetLocate, IRowset>, IRowsetFind, IAccessor,
                                    IColumnsInfo, IRowsetInfo, IConvertType, IConnectionPointContainer> {
public:
    explicit RowsetBase(std::shared_ptr<RowSource> source) : source_(std::move(source)) {}

    NotifyPoint& Point() { return point_; }
    size_t HeldRowCount() const { return handles_.Count(); }
    size_t AccessorCount() const { return accessors_.Count(); }

    // Rows and their data (rowset_base.cpp).

    STDMETHODIMP AddRefRows(DBCOUNTITEM count, const HROW* rows, DBREFCOUNT* references,
                            DBROWSTATUS* statuses) override;
    STDMETHODIMP ReleaseRows(DBCOUNTITEM count, const HROW* rows, DBROWOPTIONS* options, DBREFCOUNT* references,
                             DBROWSTATUS* statuses) override;
    STDMETHODIMP GetData(HROW row, HACCESSOR accessor, void* buffer) override;

    STDMETHODIMP CreateAccessor(DBACCESSORFLAGS flags, DBCOUNTITEM count, const DBBINDING* bindings, DBLENGTH rowSize,
                                HACCESSOR* accessor, DBBINDSTATUS* statuses) override;
    STDMETHODIMP AddRefAccessor(HACCESSOR accessor, DBREFCOUNT* references) override;
    STDMETHODIMP ReleaseAccessor(HACCESSOR accessor, DBREFCOUNT* references) override;
    STDMETHODIMP GetBindings(HACCESSOR accessor, DBACCESSORFLAGS* flags, DBCOUNTITEM* count,
                             DBBINDING** bindings) override;
    STDMETHODIMP CanConvert(DBTYPE from, DBTYPE to, DBCONVERTFLAGS flags) override;

    STDMETHODIMP GetColumnInfo(DBORDINAL* count, DBCOLUMNINFO** infos, OLECHAR** names) override;
    STDMETHODIMP MapColumnIDs(DBORDINAL count, const DBID* ids, DBORDINAL* ordinals) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override { return point_.Offer(iid, point); }

    // Fetching (rowset_fetching.cpp).

    STDMETHODIMP GetNextRows(HCHAPTER chapter, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                             HROW** rows) override;
    STDMETHODIMP RestartPosition(HCHAPTER chapter) override;
    STDMETHODIMP GetRowsAt(HWATCHREGION, HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark, DBROWOFFSET offset,
                           DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) override;
    STDMETHODIMP GetRowsAtRatio(HWATCHREGION, HCHAPTER chapter, DBCOUNTITEM numerator, DBCOUNTITEM denominator,
                                DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows) override;
    STDMETHODIMP GetRowsByBookmark(HCHAPTER chapter, DBCOUNTITEM count, const DBBKMARK* lengths, const BYTE** bookmarks,
                                   HROW* rows, DBROWSTATUS* statuses) override;
    STDMETHODIMP FindNextRow(HCHAPTER chapter, HACCESSOR accessor, void* value, DBCOMPAREOP compare, DBBKMARK length,
                             const BYTE* bookmark, DBROWOFFSET offset, DBROWCOUNT count, DBCOUNTITEM* obtained,
                             HROW** rows) override;
    STDMETHODIMP GetApproximatePosition(HCHAPTER chapter, DBBKMARK length, const BYTE* bookmark, DBCOUNTITEM* position,
                                        DBCOUNTITEM* count) override;
    STDMETHODIMP Compare(HCHAPTER chapter, DBBKMARK firstLength, const BYTE* first, DBBKMARK secondLength,
                         const BYTE* second, DBCOMPARE* comparison) override;
    STDMETHODIMP Hash(HCHAPTER chapter, DBBKMARK count, const DBBKMARK* lengths, const BYTE** bookmarks,
                      DBHASHVALUE* hashes, DBROWSTATUS* statuses) override;

    // Properties (rowset_properties.cpp).

    STDMETHODIMP GetProperties(ULONG setCount, const DBPROPIDSET* wanted, ULONG* count, DBPROPSET** sets) override;
    STDMETHODIMP GetReferencedRowset(DBORDINAL ordinal, REFIID iid, IUnknown** rowset) override;
    STDMETHODIMP GetSpecification(REFIID iid, IUnknown** creator) override;

protected:
    /// A column's new value, as a consumer passed it.
    struct FieldValue {
        DBORDINAL ordinal;
        Variant value;
    };

    /// The DBPROPVAL_UP_ bits.
    virtual LONG Updatability() const { return 0; }

    HandleTable& Handles() { return handles_; }
    /// Reads the buffer that a consumer passed to SetData or InsertRow.
    [[nodiscard]] HRESULT ReadFields(HACCESSOR accessor, void* buffer, std::vector<FieldValue>& fields) const;

    /// What NotifyPoint announces to the rowset's sinks.
    NotifyPoint::Announcement FieldChange(HROW row, std::span<const FieldValue> fields, DBREASON reason);
    NotifyPoint::Announcement RowChange(std::vector<HROW> rows, DBREASON reason);
    NotifyPoint::Announcement RowsetChange(DBREASON reason);

private:
    /// Guards a fetching method: `read` chooses the rows, which are then handed out.
    HRESULT Fetch(DBROWCOUNT count, DBCOUNTITEM* obtained, HROW** rows,
                  const std::function<HRESULT(std::vector<SourceRow>&)>& read);
    /// A negative count reads backwards.
    HRESULT ReadRows(const RowPlace& from, DBROWCOUNT count, std::vector<SourceRow>& rows);
    DBSTATUS WriteColumn(const SourceRow& row, const DBBINDING& binding, void* buffer);

    std::shared_ptr<RowSource> source_;
    AccessorTable accessors_;
    HandleTable handles_;
    NotifyPoint point_{*this, IID_IRowsetNotify};
    /// How many rows lie before the place at which GetNextRows goes on, for each chapter in which it has begun.
    std::map<HCHAPTER, DBROWOFFSET> nextFetch_;
};

}  // namespace vtl
