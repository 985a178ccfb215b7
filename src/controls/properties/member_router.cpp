#include "controls/properties/member_router.h"

#include "controls/window/control_state.h"
#include "framework/automation/member_table.h"

namespace vtl {
namespace {

/// The dispatcher lets Null through whatever the declared type.
bool HasMisplacedNull(const MemberEntry* method, const Arguments& arguments) {
    for (size_t index = 0; method && index < method->parameters.size(); ++index) {
        if (arguments[index].IsNull() && method->parameters[index].vt != VT_VARIANT) return true;
    }
    return false;
}

}  // namespace

std::optional<LONG> MillisecondsOf(const BoundControl& control, const Variant& value, LONG longest) {
    const LONG milliseconds = LongOf(value);
    const LONG bounded = std::clamp<LONG>(milliseconds, 0, longest);
    if (bounded != milliseconds && !control.IsLoading()) return std::nullopt;
    return bounded;
}

const MemberRoute& MemberRouter::Find(DISPID dispid) const {
    static const MemberRoute none;
    const auto found = routes_.find(dispid);
    return found == routes_.end() ? none : found->second;
}

std::optional<HRESULT> MemberRouter::Get(BoundControl& control, DISPID dispid, Variant& value) const {
    const MemberRoute& route = Find(dispid);
    if (!route.get_) return std::nullopt;
    if (route.readAtRunOnly_ && control.IsDesignTime()) return CTL_E_GETNOTSUPPORTED;
    return route.get_(control, value);
}

std::optional<HRESULT> MemberRouter::Store(BoundControl& control, DISPID dispid, const Variant& value) const {
    const MemberRoute& route = Find(dispid);
    if (!route.store_) return std::nullopt;
    const bool locked = route.designLocked_ && control.State().loaded && !control.IsLoading();
    if ((route.storedAtRunOnly_ || locked) && control.IsDesignTime()) return CTL_E_SETNOTSUPPORTED;
    if (value.IsNull() && !route.takesNull_) return DISP_E_TYPEMISMATCH;

    const HRESULT result = route.store_(control, value);
    if (SUCCEEDED(result) && route.changesView_) control.FireViewChange();
    return result;
}

std::optional<HRESULT> MemberRouter::Call(BoundControl& control, DISPID dispid, const Arguments& arguments,
                                          Variant& result) const {
    const MemberRoute& route = Find(dispid);
    if (!route.call_) return std::nullopt;
    if (HasMisplacedNull(control.FindMember(dispid), arguments)) return DISP_E_TYPEMISMATCH;
    return route.call_(control, arguments, result);
}

}  // namespace vtl
