#include "framework/util/pending_work.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/win32/thread_value.h"

namespace vtl {
namespace {

struct Waiting {
    const void* owner;
    long passing;
    std::function<void()> work;
};

/// Allocated while something waits, so that a thread that ends with nothing waiting leaves nothing behind.
ThreadValue<std::vector<Waiting>*> waiting;
ThreadValue<int> callDepth;

void ForgetIfEmpty() {
    if (std::vector<Waiting>* const list = waiting.Get(); list && list->empty()) {
        delete list;
        waiting.Set(nullptr);
    }
}

}  // namespace

PendingWork::Call::Call() { callDepth.Set(callDepth.Get() + 1); }
PendingWork::Call::~Call() { callDepth.Set(callDepth.Get() - 1); }

PendingWork::Outside::Outside() : callDepth_(callDepth.Get()) { callDepth.Set(0); }
PendingWork::Outside::~Outside() { callDepth.Set(callDepth_); }

void PendingWork::Defer(const void* owner, long passing, std::function<void()> work) {
    std::vector<Waiting>* list = waiting.Get();
    if (!list) {
        auto made = std::make_unique<std::vector<Waiting>>();
        // Work that cannot be kept for later is done now, as the next call would have done it.
        if (!waiting.Set(made.get())) return work();
        list = made.release();
    }
    const auto kept = std::ranges::find(*list, owner, &Waiting::owner);
    if (kept != list->end()) {
        kept->passing = passing;
        kept->work = std::move(work);
        return;
    }
    list->push_back({owner, passing, std::move(work)});
}

void PendingWork::Settle(const void* caller, long member) {
    // The work may call back into the server, which settles again: each piece leaves the list before it runs.
    while (std::vector<Waiting>* const list = waiting.Get()) {
        const auto next = std::ranges::find_if(
            *list, [&](const Waiting& entry) { return entry.owner != caller || entry.passing != member; });
        if (next == list->end()) return;
        const Waiting entry = std::move(*next);
        list->erase(next);
        ForgetIfEmpty();
        try {
            entry.work();
        } catch (...) {
            // Work that failed, as when memory ran out, is still owed: it waits for the next call, and the failure
            // goes to the call that settled it. New work for the owner, put off meanwhile, stands in for it.
            if (!IsWaiting(entry.owner)) Defer(entry.owner, entry.passing, entry.work);
            throw;
        }
    }
}

void PendingWork::SettleFromOutside() {
    if (callDepth.Get() == 0) Settle();
}

void PendingWork::Drop(const void* owner) {
    std::vector<Waiting>* const list = waiting.Get();
    if (!list) return;
    std::erase_if(*list, [owner](const Waiting& entry) { return entry.owner == owner; });
    ForgetIfEmpty();
}

bool PendingWork::IsWaiting(const void* owner) {
    const std::vector<Waiting>* const list = waiting.Get();
    return list && std::ranges::count(*list, owner, &Waiting::owner) > 0;
}

}  // namespace vtl
