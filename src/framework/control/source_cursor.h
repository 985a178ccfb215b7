#pragma once

#include "framework/win32/platform.h"

namespace vtl {

/// What a control needs of the cursor behind one of its data-source properties. The cursor knows
/// the control that made it.
class SourceCursor {
public:
    /// The data-source property that the cursor serves.
    virtual DISPID SourceProperty() const = 0;
    /// The data-member property that goes with it, or DISPID_UNKNOWN.
    virtual DISPID MemberProperty() const = 0;

    /// Attaches to a data source; null detaches.
    virtual HRESULT SetDataSource(IUnknown* source) = 0;
    /// Reads both properties back from the control and attaches again.
    virtual HRESULT RefreshDataMember() = 0;
    /// Lists the source's data members in task memory: all of them for a negative index, else the
    /// one at that index (none when it is past the end).
    virtual HRESULT GetMemberNames(DISPID property, CALPOLESTR* names, int index) = 0;
    /// The current data source, not counted; null when there is none.
    virtual IUnknown* GetDataSource() const = 0;
    /// Tears the cursor down and deletes it.
    virtual void Destroy() = 0;

protected:
    ~SourceCursor() = default;
};

}  // namespace vtl
