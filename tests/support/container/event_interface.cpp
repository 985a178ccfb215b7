/*
 * Finds the interface through which a control fires its events, by searching the coclass in its
 * type information.
 */
#include "support/container/event_interface.h"

#include "support/container/script.h"

namespace vtl::test {

InterfacePtr<ITypeInfo> EventInterfaceOf(IUnknown* control) {
    InterfacePtr<ITypeInfo> coclass, events;
    const auto provider = Query<IProvideClassInfo>(control);
    if (!provider || FAILED(provider->GetClassInfo(coclass.Put()))) return nullptr;
    constexpr INT DefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    INT flags = 0;
    for (UINT index = 0; SUCCEEDED(coclass->GetImplTypeFlags(index, &flags)); ++index) {
        HREFTYPE reference{};
        // Both bits are needed: the default flag alone marks an interface that the control
        // implements, not one that it calls.
        if ((flags & DefaultSource) == DefaultSource && SUCCEEDED(coclass->GetRefTypeOfImplType(index, &reference)))
            Require(coclass->GetRefTypeInfo(reference, events.Put()), "the event interface");
    }
    return events;
}

}  // namespace vtl::test
