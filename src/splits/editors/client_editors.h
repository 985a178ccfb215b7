#pragma once

#include <memory>

#include "grid/api/callbacks.h"
#include "splits/editors/cell_editor.h"

namespace vtl {

/// An editor whose operations go, as codes with an exchange block, to a client that the owner supplies.
class ClientCellEditor : public CellEditor {
public:
    void Destroy() override;
    int GetTextLength() override;
    std::string GetText() override;
    void SetText(const char* text) override { CallWithText(EditorOperation::SetText, text); }
    void SetModified(bool modified) override { Call(EditorOperation::SetModified, modified); }
    void SetSelection(SelectionMode selection) override {
        Call(EditorOperation::SetSelection, static_cast<int>(selection));
    }
    void Hide() override { Call(EditorOperation::Hide); }
    void Show() override { Call(EditorOperation::Show); }
    void BeginEditNotify() override { Call(EditorOperation::BeginEdit); }
    void EndEditNotify() override { Call(EditorOperation::EndEdit); }
    LRESULT GetResult() const override { return exchange_.result; }

protected:
    /// Has the client supply a window, or else makes one, and subclasses it.
    void Start(const EditorSetup& setup);
    /// The client's answer; 0 once the editor has been destroyed.
    int Call(EditorOperation operation, int a = 0, void* b = nullptr);
    void CallWithText(EditorOperation operation, std::string text) { Call(operation, 0, text.data()); }
    virtual int Perform(EditorOperation operation) = 0;

    EditorExchange exchange_;

private:
    HWND clientWindow_ = nullptr;
    bool destroyed_ = false;
};

/// The editor that the owner's editor callback implements.
class CallbackCellEditor final : public ClientCellEditor {
public:
    CallbackCellEditor(EditorCallback callback, const EditorSetup& setup) : callback_(callback) { Start(setup); }

private:
    int Perform(EditorOperation operation) override { return callback_(operation, exchange_); }

    EditorCallback callback_;
};

/// A column's external editor.
class ComCellEditor final : public ClientCellEditor {
public:
    struct Options {
        int maxLength;
        bool insert;
        bool readOnly;
    };

    ComCellEditor(std::shared_ptr<ExternalEditorWrapper> wrapper, int column, const EditorSetup& setup,
                  const Options& options);

    bool IsModified() override;
    void Move(const RECT& rect, bool repaint) override;
    void SetValue(const char* text) override { CallWithText(EditorOperation::SetValue, text); }
    void SetMaxLength(int length) override { Call(EditorOperation::SetMaxLength, LOWORD(length)); }
    void SetOptions(bool insert, bool readOnly) override;
    void SendCode(EditorOperation operation) override { Call(operation); }
    bool NeedsFocusBack() const override { return true; }
    ExternalEditorWrapper* GetExternalEditor() const override { return wrapper_.get(); }

private:
    int Perform(EditorOperation operation) override { return CallWrapper(operation) == S_OK; }
    HRESULT CallWrapper(EditorOperation operation);
    HRESULT ReadNumber(HRESULT (ExternalEditorWrapper::*get)(short*));
    HRESULT ReadText();
    HRESULT WriteText(bool asValueToo);

    std::shared_ptr<ExternalEditorWrapper> wrapper_;
};

}  // namespace vtl
