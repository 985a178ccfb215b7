#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl {

class ControlBase;

/// An object's saved state, to which it goes back when the last property page leaves it. That undoes whatever the
/// pages have changed and not applied.
class PropSnapshot {
public:
    explicit PropSnapshot(ControlBase& owner) : owner_(owner) {}

    /// The first user takes the snapshot, and the last to end restores it. Both answer how many users there are now.
    int Begin();
    int End();

    /// Takes the snapshot anew; a failure leaves none.
    HRESULT Save();
    /// Loads the snapshot, if there is one, and frees it unless that fails. The unapplied changes that it undoes are
    /// not saved first: a load refused halfway keeps the snapshot, which stays the way back.
    HRESULT Restore();
    void Free() { stream_.Clear(); }

private:
    ControlBase& owner_;
    InterfacePtr<IStream> stream_;
    int users_ = 0;
};

}  // namespace vtl
