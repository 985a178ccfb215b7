#pragma once

#include "controls/server/control_class_info.h"

namespace vtl {

struct ObjectClassNames {
    const char* userType;
    const char* shortType;
    const char* className;
};

/// A class of the object model that only its owner makes. Its dispatch interface identifies it.
constexpr ClassDescription DescribeObjectClass(const ObjectClassNames& names, REFIID iid, PropTable properties = {}) {
    return {.library = ServerTypeLibrary(),
            .userTypeName = names.userType,
            .shortTypeName = names.shortType,
            .className = names.className,
            .clsid = iid,
            .defaultInterface = iid,
            .properties = properties};
}

/// The same class, offered to applications under an identifier of its own.
constexpr ClassDescription Creatable(ClassDescription description, REFCLSID clsid,
                                     InterfacePtr<AutoObject> (*create)(ClassInfo&)) {
    description.kind = ClassKind::CreatableObject;
    description.clsid = clsid;
    description.create = create;
    return description;
}

/// The whole table of a collection whose items may be assigned.
inline constexpr PropTableEntry AssignableItems[] = {Property(DISPID_VALUE).Writable()};

/// The row of a member that holds a built-in style.
constexpr PropTableEntry StyleProperty(DISPID dispid, bool ofColumn = false) {
    return Property(dispid).Type(VT_VARIANT).Listed().Browse({.column = ofColumn, .style = true});
}

}  // namespace vtl
