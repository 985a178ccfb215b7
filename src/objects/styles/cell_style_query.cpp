/*
 * Answers how a cell would look by asking the grid for its style once and keeping the result in a
 * private `Style` object, from which the getters read. `Query` therefore has to come first, and
 * the getters describe the cell of the latest call. The split, row and row style of that call are
 * remembered for the next one.
 */
#include "objects/styles/cell_style_query.h"

#include <climits>

#include "framework/win32/guard.h"
#include "framework/win32/text.h"
#include "grid/api/style_messages.h"
#include "objects/styles/style_attributes.h"
#include "objects/styles/style_object.h"
#include "resources/dispids.h"

// Ties the interface to its id for `__uuidof`. The numbers must stay equal to those of
// `IID_CellStyleQuery`, and the line must stay outside the namespace, because it specializes a
// global template.
__CRT_UUID_DECL(vtl::ICellStyleQuery, 0x8b52d6c4, 0x1f3a, 0x4e79, 0xa6, 0x0d, 0x73, 0xc9, 0x24, 0xbe, 0x58, 0x1f)

namespace vtl {

namespace {

namespace id = dispid::style;

class CellStyleQuery final : public ComObject<ICellStyleQuery> {
public:
    explicit CellStyleQuery(BoundControl& owner)
        : owner_(&owner), style_(MakeCom<StyleObject>(StyleClassInfo(), &owner)) {}

    STDMETHODIMP Query(WORD split, LONG row, LONG position, const VARIANT* bookmark, BSTR text) override {
        return Guard([&] {
            // The query can run the application's event handlers, and one of them may release the
            // last outside reference. This one keeps the object alive until the call ends.
            const InterfacePtr alive(this);
            const std::string cellText = ToAnsi(BstrView(text));
            // The last number has no position after it, and asks for no column, as any other out of range.
            const int column = position < LONG_MAX ? position + 1 : 0;
            CellStyleRequest request{
                .splitIndex = split, .row = row, .position = column, .bookmark = bookmark, .text = cellText};
            // Before the first call the remembered split and row are 0, which may match, but the
            // remembered row style is still empty, so nothing false is handed on.
            if (split == lastSplit_ && row == lastRow_) request.rowStyle = lastRowStyle_;
            // A failure clears the whole request. The getters then read a style of zeros, and the
            // empty row style remembered below lets the next call for the same row ask afresh.
            if (owner_->Port().Perform(msg::QueryCellStyle, request) != Status::Ok) request = {};

            style_->SetRecord(request.cellStyle);
            lastSplit_ = split;
            lastRow_ = row;
            lastRowStyle_ = std::move(request.rowStyle);
            return S_OK;
        });
    }

    STDMETHODIMP_(LONG) GetForeColor() override { return LongOf(Read(id::ForeColor)); }
    STDMETHODIMP_(LONG) GetBackColor() override { return LongOf(Read(id::BackColor)); }
    STDMETHODIMP_(void) GetFont(VARIANT* font) override { ReadInto(font, id::Font); }
    STDMETHODIMP_(LONG) GetAlignment() override { return LongOf(Read(id::Alignment)); }
    STDMETHODIMP_(LONG) GetVerticalAlignment() override { return LongOf(Read(id::VerticalAlignment)); }
    STDMETHODIMP_(BOOL) GetLocked() override { return BoolOf(Read(StyleLockedId)); }
    STDMETHODIMP_(BOOL) GetWrapText() override { return BoolOf(Read(id::WrapText)); }
    STDMETHODIMP_(BOOL) GetTransparentForegroundPicture() override {
        return BoolOf(Read(id::TransparentForegroundPicture));
    }
    STDMETHODIMP_(void) GetForegroundPicture(VARIANT* picture) override { ReadInto(picture, id::ForegroundPicture); }
    STDMETHODIMP_(void) GetBackgroundPicture(VARIANT* picture) override { ReadInto(picture, id::BackgroundPicture); }
    STDMETHODIMP_(LONG) GetForegroundPicturePosition() override { return LongOf(Read(id::ForegroundPicturePosition)); }
    STDMETHODIMP_(LONG) GetBackgroundPictureDrawMode() override { return LongOf(Read(id::BackgroundPictureDrawMode)); }

private:
    // A failed read gives Empty, dropping whatever was written to `value` before the failure. The
    // getters that return a number turn this into 0.
    Variant Read(DISPID dispid) const {
        Variant value;
        return SUCCEEDED(Guard([&] { return style_->GetProperty(dispid, value); })) ? std::move(value) : Variant();
    }

    void ReadInto(VARIANT* out, DISPID dispid) const {
        // `Detach` passes ownership to the caller. The old content of `out` is overwritten without
        // being cleared, so it must hold nothing that needs releasing.
        if (out) *out = Read(dispid).Detach();
    }

    const InterfacePtr<BoundControl> owner_;
    const InterfacePtr<StyleObject> style_;
    WORD lastSplit_ = 0;
    LONG lastRow_ = 0;
    std::optional<StyleAttributes> lastRowStyle_;
};

}  // namespace

InterfacePtr<ICellStyleQuery> CreateCellStyleQuery(BoundControl& control) { return MakeCom<CellStyleQuery>(control); }

}  // namespace vtl
