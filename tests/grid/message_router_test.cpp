#include "grid/api/message_router.h"

#include <doctest.h>

#include "grid/api/messages.h"

using namespace vtl;

namespace {

struct Receiver final : MessageTarget {
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) const override {
        return router.Route(texts, message, wParam, lParam).value_or(Unhandled);
    }

    static constexpr LRESULT Unhandled = 77;
    MessageRouter<std::vector<std::string>> router;
    mutable std::vector<std::string> texts{3};
};

}  // namespace

TEST_CASE("texts, records and pointers cross a message whole") {
    Receiver receiver;
    receiver.router.On(msg::SetColumnCaption, [](auto& texts, int column, auto text) { texts[column] = text; });
    receiver.router.On(msg::GetColumnCaption, [](auto& texts, int column) { return texts[column]; });
    receiver.router.On(msg::GetOwner, [](auto& texts) { return &texts; });
    receiver.router.On(msg::GetCellRect, [](auto&, VisibleCell cell) {
        return RECT{cell.column, cell.rowOffset, 0, 0};
    });

    const std::string text(70000, 'x');
    receiver.Send(msg::SetColumnCaption, 2, text);
    CHECK(receiver.Send(msg::GetColumnCaption, 2) == text);
    CHECK(receiver.Send(msg::GetOwner) == &receiver.texts);
    CHECK(receiver.Send(msg::GetCellRect, {.column = 1, .rowOffset = -4}).top == -4);
    // A null text is the empty one; a word that cannot be an address is no text.
    receiver.texts[1] = "old";
    CHECK(receiver.Deliver(msg::SetColumnCaption.number, 1, 5) == Receiver::Unhandled);
    CHECK(receiver.texts[1] == "old");
    CHECK(receiver.Deliver(msg::SetColumnCaption.number, 1, 0) == 0);
    CHECK(receiver.texts[1].empty());
}

TEST_CASE("a message goes on when its selector differs or its handler passes it on") {
    Receiver receiver;
    receiver.router.On(msg::GetCardWidth, [](auto&) { return -5; });
    receiver.router.On(msg::GetSplitOwnerValue,
                       [](auto&, int split) { return split ? std::optional{9} : std::nullopt; });
    receiver.router.On(msg::EditBegan, [](auto&) { return Handling::PassOn; });

    CHECK(receiver.Send(msg::GetCardWidth) == -5);
    CHECK(receiver.Deliver(msg::SetCardWidth.number, 0, 10) == Receiver::Unhandled);
    CHECK(receiver.Send(msg::GetSplitOwnerValue, 1) == 9);
    CHECK(receiver.Send(msg::GetSplitOwnerValue, 0) == Receiver::Unhandled);
    CHECK(receiver.Deliver(msg::EditBegan.number, 0, 0) == Receiver::Unhandled);
}
