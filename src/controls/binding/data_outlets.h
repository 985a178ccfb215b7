#pragma once

#include <string>

#include "data/binding/control_data_source.h"
#include "data/row_blocks/row_block_host.h"
#include "data/row_blocks/row_block_source_list.h"

namespace vtl {

class BoundControl;

/// The ways in which others read a control's rows: as a data source, as a rowset, and in row blocks.
class DataOutlets final : public RowBlockHost {
public:
    explicit DataOutlets(BoundControl& control);

    /// The object that answers for the control when it is asked for that interface, or null.
    InterfacePtr<IUnknown> FindOutlet(REFIID iid);
    /// Call it when the control's cursor has been replaced or bound again. The consumers may do anything.
    void AttachToSource();
    /// Lets go of the rowset over the control's rows that the control keeps for those who ask it for one.
    void ForgetOwnRowset();

    ULONG AddRef() override;
    ULONG Release() override;
    RcString DisplayName() const override;
    RcString Caption() const override;
    InterfacePtr<IDispatch> Dispatch() const override;
    InterfacePtr<IDispatch> Extender() const override;
    RowBlockSourceList& RowBlockSources() override { return rowBlockSources_; }
    int ColumnCount() const override;
    HRESULT GetFieldDescription(int column, FieldDescription& out) override;
    HRESULT SeekCache(Blob& position, int offset) override;
    HRESULT OpenCache(RowCache& cache) override;
    HRESULT ReadCacheBookmark(RowCache& cache, int row, Variant& out) override;
    HRESULT ReadCacheValue(RowCache& cache, int row, int column, Variant& out) override;

private:
    /// E_FAIL, without the call, unless the control's cursor has a data source.
    template <class Call>
    HRESULT WithCursor(Call call) const;

    /// What the control's own rowset is made from: its cursor, and the names and captions of its columns.
    std::string OwnRowsetKey(const DataCursor& cursor) const;
    InterfacePtr<IUnknown> OwnRowset(DataCursor& cursor);

    BoundControl& control_;
    ControlDataSource dataSource_;
    /// One rowset answers every query, so that the interfaces that a consumer gets belong together.
    InterfacePtr<IUnknown> ownRowset_;
    std::string ownRowsetKey_;
    RowBlockSourceList rowBlockSources_;
};

}  // namespace vtl
