#pragma once

#include <vector>

#include "data/row_blocks/row_block_host.h"
#include "data/row_blocks/row_block_interfaces.h"
#include "framework/win32/com_object.h"

namespace vtl {

/// Hands a control's rows and the descriptions of its columns to one reader, and keeps that reader's position.
class RowBlockProvider : public ComObject<RowBlockProviderInterface> {
public:
    explicit RowBlockProvider(RowBlockHost& host) : host_(&host) {}

    void NotifySinks(RowsChange change, const Blob& bookmark) const;

    STDMETHODIMP Seek(VARIANT* where, LONG offset) override;
    STDMETHODIMP FetchBlock(RowBlockInterface** block) override;
    STDMETHODIMP Clone(RowBlockProviderInterface** out) override;
    STDMETHODIMP GetColumnBlock(RowBlockInterface** block) override;
    STDMETHODIMP Advise(RowBlockSink* sink, LONG* cookie) override;
    STDMETHODIMP Unadvise(LONG cookie) override;

protected:
    ~RowBlockProvider() override;

private:
    /// The exception boundary of a method whose events may release the provider.
    template <class Body>
    HRESULT Guarded(Body body);
    HRESULT SeekFrom(Blob start, int offset);
    HRESULT ReadRows(RowBlockInterface& block);
    HRESULT DescribeFrom(int code, RowBlockInterface& block) const;

    const InterfacePtr<RowBlockHost> host_;
    Blob position_ = BookmarkFirst;
    /// By cookie; null for one that is free.
    std::vector<InterfacePtr<RowBlockSink>> sinks_;
};

/// Whether the object that `CreateRowBlockSource` makes has that interface, beside IUnknown.
bool IsRowBlockSourceIid(REFIID iid);

/// A provider together with a path evaluator.
InterfacePtr<IUnknown> CreateRowBlockSource(RowBlockHost& host);

}  // namespace vtl
