#pragma once

#include "framework/win32/com_object.h"

namespace vtl {

class ClassInfo;

/// Makes the objects of one class. While it is locked, the server stays loaded.
class ClassFactory : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(ClassInfo& classInfo) : classInfo_(classInfo) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

    // Every apartment of the process shares the factory, so it counts with interlocked operations.
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

private:
    ClassInfo& classInfo_;
    LONG references_ = 1;
    LONG locks_ = 0;
};

}  // namespace vtl
