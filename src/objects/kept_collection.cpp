/*
 * Guards a collection that a script may hold longer than its control lives. Property reads and
 * method calls pass one check, which fails once the control is detached and otherwise keeps it
 * alive until the call returns.
 */
#include "objects/kept_collection.h"

#include "controls/window/bound_control.h"
#include "resources/errors.h"

namespace vtl {

KeptCollection::KeptCollection(ClassInfo& classInfo, BoundControl& control)
    : Collection(classInfo, &control), control_(&control) {}

template <class Call>
HRESULT KeptCollection::WhileAttached(Call call) {
    if (!control_) return SetError(error::NotInitialized);
    const auto alive = control_->KeepAlive();
    return call();
}

HRESULT KeptCollection::GetProperty(DISPID dispid, Variant& value) {
    return WhileAttached([&] { return Collection::GetProperty(dispid, value); });
}

HRESULT KeptCollection::GetIndexedProperty(DISPID dispid, const Arguments& arguments, Variant& value) {
    return WhileAttached([&] { return Collection::GetIndexedProperty(dispid, arguments, value); });
}

HRESULT KeptCollection::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    return WhileAttached([&] { return Collection::InvokeMethod(dispid, arguments, result); });
}

// This call does not pass that check, and `CountItems` may use `Control()`, which dereferences the
// pointer.
LONG KeptCollection::GetCount() { return control_ ? CountItems() : 0; }

}  // namespace vtl
