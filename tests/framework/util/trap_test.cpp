#include <doctest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "framework/server/class_info.h"
#include "framework/support/sample_objects.h"
#include "framework/util/assertion.h"
#include "framework/util/message_table.h"
#include "framework/util/trap.h"

using namespace vtl;

namespace {

struct Caught {
    int jumpValue = 0;
    int code = 0;
    std::string message;
};

/// Runs `body`, which must hold nothing with a destructor, in a protected region.
Caught Protect(void (*body)()) {
    const int jumpValue = setjmp(_preptrap(trap::AcceptAll)->jumpBuffer);
    if (jumpValue == 0) body();
    const Caught caught{jumpValue, ex_code(), ex_message()};
    ex_clear();
    return caught;
}

/// Runs `body` and takes the abort that would end the process.
bool Aborts(void (*body)()) {
    static std::jmp_buf rescue;
    static bool aborted;
    aborted = true;
    const auto former = std::signal(SIGABRT, [](int) { std::longjmp(rescue, 1); });
    if (setjmp(rescue) == 0) {
        body();
        aborted = false;
    }
    std::signal(SIGABRT, former);
    return aborted;
}

int handlerCalls = 0;
void CountCall(void* counter) { ++*static_cast<int*>(counter); }

template <std::size_t Size>
struct StoredText {
    MessageText head;
    char bytes[Size];
};

}  // namespace

TEST_CASE("a raise passes frames that do not accept it and runs each handler once") {
    handlerCalls = 0;
    const Caught caught = Protect([] {
        ex_trapf(trap::AcceptAll, CountCall, &handlerCalls);
        ex_trapf(trap::AcceptAll, CountCall, &handlerCalls);
        ex_disable();
        if (setjmp(_preptrap(259)->jumpBuffer) == 0) ex_raise(260);
    });
    CHECK(caught.jumpValue == 260);
    CHECK(caught.code == 260);
    CHECK(caught.message.empty());
    CHECK(handlerCalls == 1);
    CHECK(ex_code() == 0);
}

TEST_CASE("code 0 makes the set-jump answer 257") {
    const Caught caught = Protect([] { ex_raise(0); });
    CHECK(caught.jumpValue == 257);
    CHECK(caught.code == 0);
}

TEST_CASE("a trap that is passed on keeps its code and its message, cut to 127 characters") {
    static const std::string longMessage(200, 'm');
    const Caught caught = Protect([] {
        if (setjmp(_preptrap(ENOENT)->jumpBuffer) != 0) ex_prop();
        errno = ENOENT;
        ex_msystem(longMessage.c_str());
    });
    CHECK(caught.code == ENOENT);
    CHECK(caught.message == longMessage.substr(0, 127));
}

TEST_CASE("a failed assertion names its expression, source and line") {
    const Caught caught = Protect([] { AssertFailed("a < b", "columns", 12); });
    CHECK(caught.code == 259);
    CHECK(caught.message == "a < b, columns, line 12");
}

TEST_CASE("a class asked for a kind of name that it does not know fails an assertion") {
    const Caught caught = Protect([] { static_cast<void>(test::SampleClass().GetName(static_cast<NameKind>(99))); });
    CHECK(caught.code == 259);
    CHECK(caught.message.starts_with("0, mgimp, line "));
}

TEST_CASE("a raise that nothing accepts, or a sixtieth frame, ends the process") {
    CHECK(Aborts([] { ex_raise(260); }));
    for (int i = 0; i < 59; ++i) _preptrap(trap::AcceptNone);
    CHECK(Aborts([] { _preptrap(trap::AcceptNone); }));
    for (int i = 0; i < 59; ++i) ex_clear();
}

TEST_CASE("codes are named through the chain of message tables") {
    static const StoredText<6> plain{{5}, "plain"};
    static const StoredText<9> coded{{-14}, "\x02\x80\x01\x81\x81\x03\xE9!"};
    static const StoredText<2> tooLong{{-128}, "x"};
    static const MessageTable::Entry firstEntries[] = {{1, &plain.head}, {2, nullptr}, {3, &tooLong.head}};
    static const MessageTable::Entry secondEntries[] = {{2, &coded.head}, {4, &plain.head}};
    static const std::uint32_t wordOffsets[] = {0, 5};
    static MessageTable first{.entries = firstEntries, .count = 3};
    static MessageTable second{secondEntries, "file\0bad", wordOffsets, MessageTable::TextsInPlace, 2};
    RegisterMessageTable(0, first);
    RegisterMessageTable(0, second);

    CHECK(std::string{ex_name(2)} == "File BAD bad\xE9!");
    CHECK(std::string{ex_name(1)} == "plain");
    CHECK((ex_name(4) == &plain.bytes[0]));
    CHECK(std::string{ex_name(0x10A)} == "Unknown message code: 10A(T0)");
    CHECK(Protect([] { ex_name(3); }).code == 268);

    const MessageText* text = nullptr;
    for (const int type : {-1, 1, 16}) CHECK(msgi_lookup(type, 2, &text) == nullptr);
    CHECK(msgi_lookup(0, 2, &text) == &second);
    CHECK(text == &coded.head);
}
