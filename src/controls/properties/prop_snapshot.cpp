#include "controls/properties/prop_snapshot.h"

#include "framework/control/control_base.h"
#include "framework/win32/guard.h"
#include "framework/win32/stream.h"

namespace vtl {

int PropSnapshot::Begin() {
    if (users_++ == 0) Save();
    return users_;
}

int PropSnapshot::End() {
    if (users_ > 0 && --users_ == 0) Restore();
    return users_;
}

HRESULT PropSnapshot::Save() {
    Free();
    const auto stream = CreateMemoryStream();
    VTL_RETURN_IF_FAILED(owner_.SaveToStream(*stream));
    stream_ = stream;
    return S_OK;
}

HRESULT PropSnapshot::Restore() {
    const auto stream = stream_;
    if (!stream) return S_OK;
    if (!SeekTo(*stream, 0)) return STG_E_SEEKERROR;

    // A load marks the object as saved, but the container has not saved what the pages applied.
    const bool wasDirty = owner_.IsDirty();
    VTL_RETURN_IF_FAILED(owner_.LoadOwnSnapshot(*stream));
    owner_.SetModified(wasDirty);
    Free();
    return S_OK;
}

}  // namespace vtl
