#pragma once

#include <span>
#include <vector>

#include "framework/automation/event_argument.h"
#include "framework/automation/member_table.h"

namespace vtl {

/// The arguments of one event, in the types and the order in which IDispatch::Invoke takes them.
class EventParameters {
public:
    /// Fails when an argument cannot be given its declared type. See `SinkList::SetByReferenceMode`.
    [[nodiscard]] HRESULT Pack(std::span<const MemberType> declared, std::span<const EventArgument> arguments,
                               bool byReferenceMode);
    DISPPARAMS Get() { return {elements_.data(), nullptr, static_cast<UINT>(elements_.size()), 0}; }
    /// Gives the caller's variables what the sinks left in their stand-ins.
    void WriteBack();

private:
    struct Slot {
        Variant converted;   ///< What the element borrows, when the argument had another type.
        Variant standIn;     ///< What the sinks see of a variable in by-reference mode.
        VARIANT variable{};  ///< The reference to that variable.
    };

    static HRESULT Adapt(const VARIANT& given, VARTYPE declared, Slot& slot, VARIANT& element);
    static HRESULT UseStandIn(Slot& slot, VARIANT& element);

    std::vector<VARIANT> elements_;  ///< These own nothing.
    std::vector<Slot> slots_;
};

}  // namespace vtl
