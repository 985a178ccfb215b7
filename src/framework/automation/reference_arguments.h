#pragma once

#include <deque>

#include "framework/win32/variant.h"

namespace vtl {

/// The by-reference arguments of one call that are not references of their parameter's declared type.
///
/// A script passes each variable as a reference to a VARIANT of whatever type the variable holds, often Empty. The
/// member is given a reference to a stand-in of the declared type instead, converted from the variable, and after
/// the call the variable receives the stand-in's value. A value passed where a reference is declared gets a stand-in
/// too, which goes nowhere afterwards. Writing through the caller's reference directly would let a member put four
/// bytes where two were meant, or a number into a VARIANT's first bytes.
class ReferenceArguments {
public:
    /// Makes `argument` a reference to a new stand-in for `source`. Fails when the value does not convert to the
    /// declared type, or when the caller's reference is of a kind that cannot take a value back.
    [[nodiscard]] HRESULT Refer(const VARIANT& source, VARTYPE declared, size_t index, Variant& argument);
    /// Gives the callers' variables what the member left in the stand-ins. A typed reference that cannot hold its
    /// value fails, with its argument's index; the others are written all the same.
    [[nodiscard]] HRESULT WriteBack(UINT* errorIndex);

private:
    struct StandIn {
        Variant value;
        VARIANT variable{};  ///< The caller's reference; Empty for a value.
        size_t index = 0;
    };

    std::deque<StandIn> standIns_;  ///< A deque, since the arguments point into it.
};

}  // namespace vtl
