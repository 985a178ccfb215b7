/*
 * Tells a container which safety promises hold for an interface and records the ones it asks for.
 * Both methods look the interface up in the same small table, and the options live in one word
 * shared by all interfaces.
 */
#include "framework/automation/safety_part.h"

namespace vtl {
namespace {

/// 0 for an interface about which the control makes no promise.
DWORD SupportedOption(REFIID iid) {
    if (iid == IID_IDispatch) return INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    const bool persists = iid == IID_IPersistPropertyBag || iid == IID_IPersistStorage || iid == IID_IPersistStream ||
                          iid == IID_IPersistStreamInit;
    return persists ? INTERFACESAFE_FOR_UNTRUSTED_DATA : 0;
}

}  // namespace

HRESULT SafetyPart::QueryInterface(REFIID iid, void** out) { return QuerySelf(iid, out, IID_IObjectSafety); }

HRESULT SafetyPart::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
    if (!supported || !enabled) return E_POINTER;
    *supported = SupportedOption(iid);
    *enabled = options_ & *supported;
    return *supported != 0 ? S_OK : E_FAIL;
}

HRESULT SafetyPart::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) {
    if (SupportedOption(iid) == 0) return E_FAIL;
    // Only bits in the mask change: options 1 with mask 2 and enabled 3 give (1 & ~2) | (2 & 3) =
    // 3.
    options_ = (options_ & ~mask) | (mask & enabled);
    return S_OK;
}

}  // namespace vtl
