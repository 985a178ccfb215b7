// The interfaces for which a bound control hands out another object.

#include "controls/binding/data_outlets.h"
#include "controls/window/bound_control.h"
#include "framework/win32/guard.h"
#include "objects/styles/cell_style_query.h"

namespace vtl {

HRESULT BoundControl::QueryInterface(REFIID iid, void** out) {
    const HRESULT own = ControlBase::QueryInterface(iid, out);
    if (own != E_NOINTERFACE) return own;
    return Guard([&] {
        if (const auto outlet = Outlets().FindOutlet(iid)) return outlet->QueryInterface(iid, out);
        return IsCellStyleQueryIid(iid) ? CreateCellStyleQuery(*this).CopyTo(out) : E_NOINTERFACE;
    });
}

}  // namespace vtl
