#pragma once

#include <functional>

namespace vtl {

/// Work that an object puts off while calls of one kind follow each other, such as showing the rows again after each
/// added item: a run of such calls then does it once. Whatever else reaches the server first has it done (every
/// automation call and every OLE interface call settles it, and so does a message to a control's window that comes
/// from outside, and the return of an event's handlers), so that no caller can tell that it waited. An object that
/// goes away forgets its own.
///
/// The work of each thread is its own, and runs on that thread.
class PendingWork {
public:
    /// Marks the scope of a call into the server. A message that arrives inside one may be the server's own, sent in
    /// the middle of a change, and settles nothing.
    class Call {
    public:
        Call();
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    /// Marks the scope in which the application's code runs inside a call into the server, such as an event's
    /// handlers: a message that it sends comes from outside.
    class Outside {
    public:
        Outside();
        ~Outside();
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;

    private:
        int callDepth_;
    };

    /// Answers whether a call of `member` on the object `caller` leaves the work waiting.
    using Passes = std::function<bool(const void* caller, long member)>;

    /// Keeps `work` for `owner`, in place of any that it kept before. While it waits, calls of the member `passing`
    /// on `owner` leave it waiting.
    static void Defer(const void* owner, long passing, std::function<void()> work);
    /// The same, with the calls that leave it waiting told apart by `passes`, which may let calls on other objects by.
    static void Defer(const void* owner, Passes passes, std::function<void()> work);
    /// Does the work that waits, all but that of `caller` when `member` is the one that it lets pass. Work that throws
    /// waits again, and its exception goes on to the caller.
    static void Settle(const void* caller = nullptr, long member = 0);
    /// Settles all of it, unless a call into the server is under way.
    static void SettleFromOutside();
    /// Forgets the work of an owner that goes away.
    static void Drop(const void* owner);
    static bool IsWaiting(const void* owner);
};

}  // namespace vtl
