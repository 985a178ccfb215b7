#pragma once

#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/variant.h"

namespace vtl {

/// An object of the control's object model, reached through its dispatch interface. A call that fails ends the
/// operation with `ReportFailure`. These count the control, so none may outlive the operation that made it.
class Automated {
public:
    explicit Automated(IUnknown* object) : dispatch_(Query<IDispatch>(object)) {}

    Variant Get(DISPID property) const;
    /// Empty when the property cannot be read.
    Variant TryGet(DISPID property) const;
    void Put(DISPID property, Variant value) const;
    /// Calls a method that answers a text.
    std::string Ask(DISPID method, Variant argument) const;

    bool Bool(DISPID property) const;
    int Int(DISPID property) const;
    float Float(DISPID property) const;
    std::string Text(DISPID property) const;
    Automated Object(DISPID property) const { return Automated(ObjectOf(Get(property))); }

    /// The items of a collection.
    std::vector<Variant> Values() const;
    std::vector<Automated> Objects() const;

private:
    InterfacePtr<IDispatch> dispatch_;
};

}  // namespace vtl
