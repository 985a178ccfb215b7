/*
 * Declares the adapter between a grid's editor interface and the combo; it holds no state but a
 * reference to the combo, where the text, the modified flag and the record of the hosting grid are
 * kept.
 */
#pragma once

#include "objects/columns/editor_interfaces.h"

namespace vtl {

class VtlCombo;

/// Lets a grid's column use the combo as the editor of its cells. It lives and counts its references with the combo.
class ComboEditLink final : public ComboEditLinkInterface {
public:
    explicit ComboEditLink(VtlCombo& combo) : combo_(combo) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Create(short code, HWND* window) override;
    STDMETHODIMP GetTextLength(short* length) override;
    STDMETHODIMP GetText(short maxLength, BSTR* text) override;
    STDMETHODIMP SetText(BSTR text) override;
    STDMETHODIMP SetModified(short modified) override;
    // Accepted without effect: the edit's length limit stays as it is.
    STDMETHODIMP SetMaxLength(short) override { return S_OK; }
    STDMETHODIMP Select(short mode) override;
    STDMETHODIMP Show() override;
    STDMETHODIMP Hide() override;
    STDMETHODIMP Move(LONG left, LONG top, LONG right, LONG bottom) override;
    STDMETHODIMP Command(short code) override;
    STDMETHODIMP GetModified(short* modified) override;
    STDMETHODIMP GetValue(VARIANT* value) override;
    STDMETHODIMP SetValue(VARIANT value) override;
    STDMETHODIMP FormatValue(VARIANT, BSTR*) override { return S_OK; }

private:
    // A plain reference: AddRef and Release already reach the combo, and a counted one would keep
    // it alive for ever.
    VtlCombo& combo_;
};

}  // namespace vtl
