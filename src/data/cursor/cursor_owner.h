#pragma once

#include "framework/win32/variant.h"

namespace vtl {

/// What a cursor asks of the control for which it opens.
class CursorOwner {
public:
    /// Reads the data-source or the data-member property.
    [[nodiscard]] virtual HRESULT GetSourceProperty(DISPID dispid, Variant& out) = 0;
    virtual LCID AmbientLocale() const = 0;
    virtual bool IsDesignMode() const = 0;
    virtual bool IsInHtmlDocument() const = 0;

protected:
    ~CursorOwner() = default;
};

}  // namespace vtl
