#pragma once

#include "controls/window/bound_control.h"
#include "controls/window/grid_port.h"
#include "grid/api/grid_messages.h"

namespace vtl {

/// A column of a control's grid, as one split or all of them show it. Both numbers count from 1.
struct ColumnHandle {
    /// The split of a column that was reached through the control: it reads the current split, and changes all.
    static constexpr int AllSplits = 0;

    BoundControl& control;
    int number;
    int split = AllSplits;

    /// Sends a message whose first parameter is the column.
    template <class Signature, class... Arguments>
    auto Send(GridMessage<Signature> message, Arguments&&... arguments) const {
        return control.Port().Perform(message, number, std::forward<Arguments>(arguments)...);
    }

    /// Calls `change` with split messages addressed to the column's split, or to each in turn.
    template <class Change>
    void ForEachSplit(Change change) const {
        const GridPort& port = control.Port();
        for (int each = 1; each <= port.Perform(msg::GetSplitCount); ++each) {
            if (split != AllSplits && split != each) continue;
            const AddressedSplit addressed(port, each);
            change();
        }
    }

    /// Sends a setter to the column's split, or to each in turn. The grid broadcasts only some of them by itself.
    template <class Signature, class Value>
    void SendToItsSplits(GridMessage<Signature> message, Value value) const {
        ForEachSplit([&] { Send(message, value); });
    }
};

/// For a scope, split messages reach the split or splits of a column.
class [[nodiscard]] ColumnScope {
public:
    explicit ColumnScope(const ColumnHandle& column)
        : addressed_(column.control.Port(), column.split), broadcast_(column.control.Port()) {}

private:
    AddressedSplit addressed_;
    AllSplitsScope broadcast_;
};

}  // namespace vtl
