/*
 * Connects a control's COM cell editor to the `ExternalEditorWrapper` interface.
 * `WrapExternalEditor` asks the control for its editor interface, the newer version first, and
 * puts the answer into a wrapper that forwards calls and hands their HRESULTs back unchanged. What
 * only the newer version can do fails with E_NOTIMPL on a control that has just the older one.
 */
#include "objects/columns/editor_wrapper.h"

#include "framework/win32/interface_ptr.h"
#include "objects/columns/editor_interfaces.h"

namespace vtl {
namespace {

class ComEditorWrapper final : public ExternalEditorWrapper {
public:
    ComEditorWrapper(InterfacePtr<CellEditorInterface> editor, InterfacePtr<ComboEditLinkInterface> extended)
        : editor_(std::move(editor)), extended_(std::move(extended)) {}

    bool IsExtended() const override { return static_cast<bool>(extended_); }

    // The COM method takes a `short`, so the column number has to fit into 16 bits.
    HRESULT Create(int column, HWND* window) override { return editor_->Create(static_cast<short>(column), window); }
    HRESULT GetTextLength(short* length) override { return editor_->GetTextLength(length); }
    HRESULT GetText(short maxLength, BSTR* text) override { return editor_->GetText(maxLength, text); }
    HRESULT SetText(BSTR text) override { return editor_->SetText(text); }
    HRESULT SetModified(short modified) override { return editor_->SetModified(modified); }
    HRESULT SetMaxLength(short length) override { return editor_->SetMaxLength(length); }
    HRESULT Select(short mode) override { return editor_->Select(mode); }
    HRESULT Show() override { return editor_->Show(); }
    HRESULT Hide() override { return editor_->Hide(); }
    HRESULT Move(int left, int top, int right, int bottom) override { return editor_->Move(left, top, right, bottom); }
    HRESULT Command(short code) override { return editor_->Command(code); }
    HRESULT GetModified(short* modified) override { return editor_->GetModified(modified); }

    HRESULT SetValue(VARIANT value) override { return extended_ ? extended_->SetValue(value) : E_NOTIMPL; }
    HRESULT FormatValue(VARIANT value, BSTR* text) override {
        return extended_ ? extended_->FormatValue(value, text) : E_NOTIMPL;
    }

private:
    // Never null, because no wrapper is made without it; `extended_` is null for the older
    // version.
    const InterfacePtr<CellEditorInterface> editor_;
    const InterfacePtr<ComboEditLinkInterface> extended_;
};

}  // namespace

std::shared_ptr<ExternalEditorWrapper> WrapExternalEditor(IUnknown& control) {
    // The newer interface derives from the older, so one pointer can serve as both. The older id
    // is asked for only when the newer one is refused.
    const auto extended = Query<ComboEditLinkInterface>(&control);
    const InterfacePtr<CellEditorInterface> editor =
        extended ? InterfacePtr<CellEditorInterface>(extended) : Query<CellEditorInterface>(&control);
    return editor ? std::make_shared<ComEditorWrapper>(editor, extended) : nullptr;
}

}  // namespace vtl
