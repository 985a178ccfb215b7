#pragma once

#include "companions/rowset/notify_point.h"
#include "framework/win32/com_object.h"

namespace vtl {

/// The current row that the consumers of a rowset share. A move is ClearRowPosition, which the consumers may refuse,
/// and then SetRowPosition, of which they are only told.
class RowPosition final : public ComObject<IRowPosition, IConnectionPointContainer> {
public:
    /// Without a rowset it waits for Initialize.
    explicit RowPosition(IRowset* rowset) : rowset_(rowset) {}

    NotifyPoint& Point() { return point_; }
    /// Uncounted; null while there is no current row.
    HROW Row() const { return row_; }
    /// Leaves no row current without telling the consumers, for a row that has ceased to exist.
    void Forget() { DropRow(); }

    STDMETHODIMP ClearRowPosition() override;
    STDMETHODIMP GetRowPosition(HCHAPTER* chapter, HROW* row, DBPOSITIONFLAGS* flags) override;
    STDMETHODIMP GetRowset(REFIID iid, IUnknown** rowset) override;
    STDMETHODIMP Initialize(IUnknown* rowset) override;
    STDMETHODIMP SetRowPosition(HCHAPTER chapter, HROW row, DBPOSITIONFLAGS flags) override;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override { return point_.Offer(iid, point); }

private:
    ~RowPosition() override;

    void DropRow();
    HRESULT AddRefChapter(HCHAPTER chapter);
    void ReleaseChapter(HCHAPTER chapter);

    InterfacePtr<IRowset> rowset_;
    NotifyPoint point_{*this, IID_IRowPositionChange};
    HCHAPTER chapter_ = DB_NULL_HCHAPTER;
    HROW row_ = DB_NULL_HROW;
    DBPOSITIONFLAGS flags_ = DBPOSITION_NOROW;
    bool cleared_ = false;
};

}  // namespace vtl
