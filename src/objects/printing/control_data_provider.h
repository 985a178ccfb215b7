#pragma once

#include <memory>

#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "objects/printing/report_interfaces.h"

namespace vtl {

class BoundControl;
class DataCursor;

/// Gives the print library a control's rows, through a passive cursor of its own that lives while the data is open.
class ControlDataProvider final : public ReportDataProvider {
public:
    explicit ControlDataProvider(BoundControl& control) : control_(control) {}
    ControlDataProvider(const ControlDataProvider&) = delete;
    ControlDataProvider& operator=(const ControlDataProvider&) = delete;
    ~ControlDataProvider() { CloseData(); }

    IUnknown* GetOwner() override;
    HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
    bool OpenData() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    bool MoveToBookmark(const VARIANT* bookmark) override;
    bool MoveToBookmarkBytes(const std::uint8_t* bytes, std::uint32_t length) override;
    const char* GetCellText(int column) override;
    bool CloseData() override;
    bool isDataOpen() override { return cursor_ != nullptr; }
    bool GetBookmarkSize(std::uint32_t* size) override;
    bool GetBookmarkData(std::uint8_t* buffer) override;
    bool GetBookmarkVariant(VARIANT* out) override;
    bool FindLastRow() override;
    bool IsAtLastRow() override;
    HMODULE GetModule() override;
    bool FireOwnerDrawCellPrint(LONG dc, const VARIANT* bookmark, int split, int column, int left, int top, int right,
                                int bottom) override;
    bool FireOwnerDrawPage(LONG dc, bool header, int page, int pages, int group, int groups, int subpage, int subpages,
                           int left, int top, int right, int bottom) override;
    bool ContinuesGroup(int level) override;

private:
    bool OpenCursor();
    bool MoveTo(const Blob& bookmark, int offset);
    /// Runs `use` on the current row's bookmark and answers what it does; false when there is none.
    template <class Use>
    bool WithBookmark(Use use);

    BoundControl& control_;
    std::shared_ptr<DataCursor> cursor_;
    RcString cellText_;
    Blob lastRow_;
};

}  // namespace vtl
