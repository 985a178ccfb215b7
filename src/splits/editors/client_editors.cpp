#include "splits/editors/client_editors.h"

#include <climits>

#include "framework/win32/bstr.h"
#include "framework/win32/rect.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/variant.h"
#include "grid/style/grid_style.h"

namespace vtl {

void ClientCellEditor::Start(const EditorSetup& setup) {
    exchange_.parent = setup.gridWindow;
    exchange_.resident = setup.resident;
    exchange_.styleBits = setup.StyleBits();
    clientWindow_ = exchange_.window;
    const bool supplied = Call(EditorOperation::Create) && exchange_.window;
    clientWindow_ = supplied ? exchange_.window : CreateEditWindow(setup);
    Call(EditorOperation::BeforeSubclass);
    Attach(clientWindow_, setup.gridWindow);
    Call(EditorOperation::Created);
}

int ClientCellEditor::Call(EditorOperation operation, int a, void* b) {
    exchange_.window = clientWindow_;
    exchange_.a = a;
    const ScopedValue address{exchange_.b, b};
    return destroyed_ ? 0 : Perform(operation);
}

void ClientCellEditor::Destroy() {
    // A window that outlives the editor must not be left with a font that goes with it.
    SetFont(nullptr, false);
    Detach();
    Call(EditorOperation::Destroy);
    destroyed_ = true;
}

int ClientCellEditor::GetTextLength() {
    Call(EditorOperation::GetTextLength);
    return std::max(exchange_.a, 0);
}

std::string ClientCellEditor::GetText() {
    std::string buffer(static_cast<std::size_t>(GetTextLength()) + 1, '\0');
    Call(EditorOperation::GetText, static_cast<int>(buffer.size()), buffer.data());
    return buffer.c_str();
}

ComCellEditor::ComCellEditor(std::shared_ptr<ExternalEditorWrapper> wrapper, int column, const EditorSetup& setup,
                             const Options& options)
    : wrapper_(std::move(wrapper)) {
    wrapper_->Create(column, &exchange_.window);
    Start(setup);
    SetMaxLength(options.maxLength);
    SetOptions(options.insert, options.readOnly || setup.style.GetFlag(style_mask::Locked));
}

bool ComCellEditor::IsModified() {
    Call(EditorOperation::IsModified);
    return exchange_.a != 0;
}

void ComCellEditor::Move(const RECT& rect, bool repaint) {
    RECT place = MapRect(rect, exchange_.parent, nullptr);
    ++place.right;
    Call(EditorOperation::Move, repaint, &place);
}

void ComCellEditor::SetOptions(bool insert, bool readOnly) {
    Call(EditorOperation::SetOptions, (insert ? editor_option::Insert : 0) | (readOnly ? editor_option::ReadOnly : 0));
}

HRESULT ComCellEditor::CallWrapper(EditorOperation operation) {
    using enum EditorOperation;
    const auto a = static_cast<short>(exchange_.a);
    const auto code = static_cast<short>(operation);
    switch (operation) {
        case GetTextLength: return ReadNumber(&ExternalEditorWrapper::GetTextLength);
        case IsModified: return ReadNumber(&ExternalEditorWrapper::GetModified);
        case GetText: return ReadText();
        case SetText: return WriteText(false);
        case SetValue: return WriteText(wrapper_->IsExtended());
        case SetSelection: return wrapper_->Select(a);
        case SetModified: return wrapper_->SetModified(a);
        case SetMaxLength: return wrapper_->SetMaxLength(a);
        case Hide: return wrapper_->Hide();
        case Show: return wrapper_->Show();
        case Move: {
            const RECT& place = *static_cast<const RECT*>(exchange_.b);
            return wrapper_->Move(place.left, place.top, place.right, place.bottom);
        }
        case SetOptions: return wrapper_->Command(static_cast<short>(a | code));
        default: return wrapper_->Command(code);
    }
}

HRESULT ComCellEditor::ReadNumber(HRESULT (ExternalEditorWrapper::*get)(short*)) {
    short number = 0;
    const HRESULT result = (*wrapper_.*get)(&number);
    exchange_.a = SUCCEEDED(result) ? number : 0;
    return result;
}

// The external editor may call back, so the buffer is taken from the exchange block first.
HRESULT ComCellEditor::ReadText() {
    const int size = exchange_.a;
    char* const buffer = static_cast<char*>(exchange_.b);
    if (size <= 0 || !buffer) return E_INVALIDARG;
    Bstr text;
    const HRESULT result = wrapper_->GetText(static_cast<short>(std::min(size, SHRT_MAX)), text.Put());
    const std::string ansi = SUCCEEDED(result) ? text.Ansi() : "";
    buffer[ansi.copy(buffer, static_cast<std::size_t>(size) - 1)] = '\0';
    return result;
}

HRESULT ComCellEditor::WriteText(bool asValueToo) {
    const Bstr text{std::string_view{static_cast<const char*>(exchange_.b)}};
    const HRESULT result = wrapper_->SetText(text.Get());
    return asValueToo ? wrapper_->SetValue(Variant{text}) : result;
}

}  // namespace vtl
