#include <doctest.h>

#include <new>
#include <string>

#include "framework/util/pending_work.h"

using namespace vtl;

namespace {

constexpr long Adding = 1;
constexpr long Other = 2;

}  // namespace

TEST_CASE("put-off work waits through calls of the member that it lets pass, and runs once for anything else") {
    const int list = 0, other = 0;
    std::string done;
    for (int run = 0; run < 3; ++run) PendingWork::Defer(&list, Adding, [&] { done += "list "; });
    PendingWork::Settle(&list, Adding);
    CHECK(done.empty());
    CHECK(PendingWork::IsWaiting(&list));

    PendingWork::Defer(&other, Adding, [&] { done += "other "; });
    PendingWork::Settle(&other, Adding);
    CHECK(done == "list ");
    PendingWork::Settle(&other, Other);
    CHECK(done == "list other ");
    CHECK_FALSE(PendingWork::IsWaiting(&other));
}

TEST_CASE("put-off work may put off more, which the same settling does, and forgotten work never runs") {
    const int list = 0, other = 0;
    std::string done;
    PendingWork::Defer(&list, Adding, [&] {
        done += "list ";
        PendingWork::Defer(&other, Adding, [&] { done += "other "; });
    });
    SUBCASE("settled") {
        PendingWork::Settle();
        CHECK(done == "list other ");
    }
    SUBCASE("forgotten") {
        PendingWork::Drop(&list);
        PendingWork::Settle();
        CHECK(done.empty());
    }
    CHECK_FALSE(PendingWork::IsWaiting(&list));
    CHECK_FALSE(PendingWork::IsWaiting(&other));
}

TEST_CASE("a message settles put-off work only from outside every call into the server") {
    const int list = 0;
    int runs = 0;
    PendingWork::Defer(&list, Adding, [&] { ++runs; });
    {
        const PendingWork::Call call;
        PendingWork::SettleFromOutside();
        CHECK(runs == 0);
    }
    PendingWork::SettleFromOutside();
    CHECK(runs == 1);

    // An event's handlers are the application's own code, and what they send comes from outside.
    PendingWork::Defer(&list, Adding, [&] { ++runs; });
    const PendingWork::Call call;
    {
        const PendingWork::Outside handlers;
        PendingWork::SettleFromOutside();
        CHECK(runs == 2);
        PendingWork::Defer(&list, Adding, [&] { ++runs; });
    }
    PendingWork::SettleFromOutside();
    CHECK(runs == 2);
    PendingWork::Drop(&list);
}

TEST_CASE("put-off work that fails waits for the next settling, and its failure goes to the one that met it") {
    const int list = 0;
    int tries = 0;
    PendingWork::Defer(&list, Adding, [&] {
        if (++tries == 1) throw std::bad_alloc();
    });
    CHECK_THROWS_AS(PendingWork::Settle(), std::bad_alloc);
    CHECK(PendingWork::IsWaiting(&list));
    PendingWork::Settle();
    CHECK(tries == 2);
    CHECK_FALSE(PendingWork::IsWaiting(&list));
}
