#include "framework/util/pending_work.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vtl {
namespace {

struct Waiting {
    const void* owner;
    PendingWork::Passes passes;
    std::function<void()> work;
};

/// Allocated while something waits, so that a thread that ends with nothing waiting leaves nothing behind.
thread_local std::vector<Waiting>* waiting = nullptr;
thread_local int callDepth = 0;

void ForgetIfEmpty() {
    if (waiting && waiting->empty()) {
        delete waiting;
        waiting = nullptr;
    }
}

}  // namespace

PendingWork::Call::Call() { ++callDepth; }
PendingWork::Call::~Call() { --callDepth; }

PendingWork::Outside::Outside() : callDepth_(std::exchange(callDepth, 0)) {}
PendingWork::Outside::~Outside() { callDepth = callDepth_; }

void PendingWork::Defer(const void* owner, long passing, std::function<void()> work) {
    Defer(
        owner, [owner, passing](const void* caller, long member) { return caller == owner && member == passing; },
        std::move(work));
}

void PendingWork::Defer(const void* owner, Passes passes, std::function<void()> work) {
    if (!waiting) waiting = new std::vector<Waiting>;
    const auto kept = std::ranges::find(*waiting, owner, &Waiting::owner);
    if (kept != waiting->end()) {
        kept->passes = std::move(passes);
        kept->work = std::move(work);
        return;
    }
    waiting->push_back({owner, std::move(passes), std::move(work)});
}

void PendingWork::Settle(const void* caller, long member) {
    // The work may call back into the server, which settles again: each piece leaves the list before it runs.
    while (waiting) {
        const auto next = std::ranges::find_if(
            *waiting, [&](const Waiting& entry) { return !caller || !entry.passes(caller, member); });
        if (next == waiting->end()) return;
        const Waiting entry = std::move(*next);
        waiting->erase(next);
        ForgetIfEmpty();
        try {
            entry.work();
        } catch (...) {
            // Work that failed, as when memory ran out, is still owed: it waits for the next call, and the failure
            // goes to the call that settled it. New work for the owner, put off meanwhile, stands in for it.
            if (!IsWaiting(entry.owner)) Defer(entry.owner, entry.passes, entry.work);
            throw;
        }
    }
}

void PendingWork::SettleFromOutside() {
    if (callDepth == 0) Settle();
}

void PendingWork::Drop(const void* owner) {
    if (!waiting) return;
    std::erase_if(*waiting, [owner](const Waiting& entry) { return entry.owner == owner; });
    ForgetIfEmpty();
}

bool PendingWork::IsWaiting(const void* owner) {
    return waiting && std::ranges::count(*waiting, owner, &Waiting::owner) > 0;
}

}  // namespace vtl
