/*
 * Turns property reads, property writes and method calls into IDispatch calls, whose failure codes
 * end the operation through Check. The typed readers convert what Get returns, and Objects wraps
 * what Values has fetched. TryGet alone passes over a failure.
 */
#include "companions/print/list/automated.h"

#include "companions/print/report_failure.h"
#include "framework/automation/collection.h"
#include "framework/automation/dispatch_calls.h"

namespace vtl {
namespace {

void Check(HRESULT result) { Ensure(SUCCEEDED(result), ReportResult::Unspecified); }

// A missing dispatch interface counts as a failed call, so an Automated without one fails at its
// first use.
Variant Invoke(IDispatch* object, DISPID member, WORD kind, DISPPARAMS parameters) {
    Variant result;
    Check(object ? object->Invoke(member, IID_NULL, 0, kind, &parameters, &result, nullptr, nullptr) : E_NOINTERFACE);
    return result;
}

}  // namespace

Variant Automated::Get(DISPID property) const { return Invoke(dispatch_.Get(), property, DISPATCH_PROPERTYGET, {}); }

Variant Automated::TryGet(DISPID property) const {
    Variant value;
    return SUCCEEDED(dispatch::GetProperty(dispatch_.Get(), property, value)) ? value : Variant();
}

void Automated::Put(DISPID property, Variant value) const {
    // IDispatch expects a property's new value as an argument named DISPID_PROPERTYPUT, hence one
    // argument and one name.
    DISPID name = DISPID_PROPERTYPUT;
    Invoke(dispatch_.Get(), property, DISPATCH_PROPERTYPUT, {&value, &name, 1, 1});
}

std::string Automated::Ask(DISPID method, Variant argument) const {
    return TextOf(Invoke(dispatch_.Get(), method, DISPATCH_METHOD, {&argument, nullptr, 1, 0})).Text();
}

bool Automated::Bool(DISPID property) const { return BoolOf(Get(property)); }

int Automated::Int(DISPID property) const { return LongOf(Get(property)); }

float Automated::Float(DISPID property) const { return static_cast<float>(DoubleOf(Get(property))); }

std::string Automated::Text(DISPID property) const { return TextOf(Get(property)).Text(); }

std::vector<Variant> Automated::Values() const {
    // A negative count would turn into a huge size, so it is read as an empty collection. Items
    // are fetched from index 0: a count of 3 asks for 0, 1 and 2.
    std::vector<Variant> items(std::max(Int(collection_dispid::Count), 0));
    for (int index = 0; Variant & item : items) Check(dispatch::GetItem(dispatch_.Get(), Variant(index++), item));
    return items;
}

std::vector<Automated> Automated::Objects() const {
    std::vector<Automated> objects;
    for (const Variant& item : Values()) objects.emplace_back(ObjectOf(item));
    return objects;
}

}  // namespace vtl
