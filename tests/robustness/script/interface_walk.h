#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

/// One way of calling a member through IDispatch::Invoke, as the type library declares it.
struct Member {
    std::string name;
    DISPID id = DISPID_UNKNOWN;
    /// DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF.
    WORD access = DISPATCH_METHOD;
    /// For a put, these count the value too.
    int parameters = 0;
    int optional = 0;
    /// Whether a get or a method hands back an object, which the walk follows.
    bool returnsObject = false;
    /// The declared type of each parameter, aliases resolved: an enumeration is VT_I4, an object VT_DISPATCH, and a
    /// reference has VT_BYREF.
    std::vector<VARTYPE> types;
};

/// Whether a parameter of that type takes a number by value.
bool IsNumberType(VARTYPE type);

/// The members of the dispatch interface that an object describes through its own type information. Restricted
/// members, such as those of IDispatch itself and the enumerator, are left out.
std::vector<Member> MembersOf(IDispatch& object);
/// The name of that interface, or "?" for an object without type information.
std::string InterfaceNameOf(IDispatch& object);

/// The names of the dispatch interfaces in the type library of `object` that a caller reaches through members,
/// that is every one but the event interfaces.
std::vector<std::string> CallableInterfacesOfLibrary(IDispatch& object);

/// The objects that a script reaches from `root` by reading properties without arguments and the first item of
/// each collection, one of each interface, by the interface's name.
std::map<std::string, InterfacePtr<IDispatch>> ReachableObjects(IDispatch& root);

}  // namespace vtl::test
