#pragma once

#include "support/controls/list_fixture.h"

namespace vtl::test {

/// A combo that is sited, connected and shown, filled in AddItem mode with fruit and their codes, whose `BoundColumn`
/// is "Code". Points are in the client coordinates of the window that they belong to.
class ComboFixture : public ControlFixture {
public:
    explicit ComboFixture(SiteOptions options = {});
    ComboFixture(Unopened, SiteOptions options = {});

    static inline const std::vector<std::string> Fruit{"Apple;10", "Banana;20", "Cherry;30", "Damson;40",
                                                       "Elder;50", "Fig;60",    "Grape;70"};

    HWND Edit() const;
    /// The grid of the drop-down; null while the combo has none.
    HWND List() const;
    bool ListShows() const { return List() && IsWindowVisible(List()); }
    RECT ListOnScreen() const;
    RECT ControlOnScreen() const;
    /// The middle of the drop-down button, in the control's coordinates.
    POINT Button() const;
    GridPlaces ListPlaces() const { return {List()}; }
    /// The middle of a row of the open list, counted from 0 in view, in the list's coordinates.
    POINT ListRow(int row) const { return ListPlaces().Cell(row); }
};

/// Real input, as the system delivers it from the devices: the pointer moves, and the focus and the capture decide
/// where the messages go. Each of these waits until the queue is empty.
void PointerClick(POINT screen);
void PointerMove(POINT screen);
void RightClick(POINT screen);
void WheelTurn(int delta);
void KeyStroke(WORD virtualKey, bool alt = false);
void KeyTyping(std::string_view text);

/// The drop-down of this thread's combos that shows, or null: for containers that hand out no fixture.
HWND ShownDropDown();

}  // namespace vtl::test
