#include "framework/server/class_factory.h"

#include "framework/automation/auto_object.h"
#include "framework/server/class_info.h"
#include "framework/server/server_module.h"
#include "framework/win32/guard.h"

namespace vtl {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Guard([&] {
        InterfacePtr<AutoObject> object;
        VTL_RETURN_IF_FAILED(classInfo_.CreateInstance(object));
        return object->QueryInterface(iid, out);
    });
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        if (InterlockedIncrement(&locks_) == 1) CountLiveObjects(+1);
        return S_OK;
    }
    // Two apartments may unlock at once, and only one of them may take the last lock.
    for (LONG held = locks_; held > 0; held = locks_) {
        if (InterlockedCompareExchange(&locks_, held - 1, held) != held) continue;
        if (held == 1) CountLiveObjects(-1);
        return S_OK;
    }
    return E_FAIL;
}

ULONG ClassFactory::AddRef() { return InterlockedIncrement(&references_); }

ULONG ClassFactory::Release() {
    const LONG left = InterlockedDecrement(&references_);
    return left > 0 ? left : ComObject::Release();
}

}  // namespace vtl
