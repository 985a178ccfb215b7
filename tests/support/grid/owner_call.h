#pragma once

#include <initializer_list>
#include <iosfwd>
#include <vector>

#include "grid/api/codes.h"
#include "grid/api/message.h"

namespace vtl::test {

/// The ways of reaching an owner that have no number of their own.
enum class Callback { CellText, Bookmark, Check, Store, KeyPress };

/// One call from a grid to its owner. It is named by an event, a notification, a request or a callback, and two calls
/// are equal when their names are.
struct OwnerCall {
    enum class Kind { Event, Notification, Request, Callback };

    OwnerCall(GridEvent event) : kind(Kind::Event), code(static_cast<int>(event)) {}
    OwnerCall(Notification notification) : kind(Kind::Notification), code(static_cast<int>(notification)) {}
    OwnerCall(Callback callback) : kind(Kind::Callback), code(static_cast<int>(callback)) {}
    template <class Signature>
    OwnerCall(GridMessage<Signature> request) : kind(Kind::Request), code(static_cast<int>(request.number)) {}

    bool operator==(const OwnerCall& other) const { return kind == other.kind && code == other.code; }

    Kind kind;
    int code;
    /// An event's two arguments, a request's wParam and lParam, or a callback's column and row.
    LPARAM a = 0;
    LPARAM b = 0;
};

/// Calls in the order in which they were made.
struct OwnerCalls : std::vector<OwnerCall> {
    using vector::vector;

    /// Those that have one of these names.
    OwnerCalls Only(std::initializer_list<OwnerCall> names) const;
    OwnerCalls Only(OwnerCall::Kind kind) const;
    int Count(const OwnerCall& name) const;
    /// Fails the test when there is none.
    OwnerCall Last(const OwnerCall& name) const;
};

std::ostream& operator<<(std::ostream& out, const OwnerCalls& calls);

}  // namespace vtl::test
