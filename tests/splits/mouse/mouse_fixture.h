/*
 * Gives mouse tests a grid whose columns can be selected, the points to press on, and ways to read
 * what a gesture left behind. The constructor changes the view, lets pending messages run and only
 * then empties the recorded calls, so that a test counts nothing but what its own gestures raise.
 */
#pragma once

#include "framework/win32/rect.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {

/// A grid whose columns can be selected, with the points that gestures start from.
struct MouseFixture : GridFixture {
    static constexpr int SelectorWidth = 20;

    explicit MouseFixture(const GridSetup& setup = {.columns = 5, .size = {500, 300}, .columnWidth = 60})
        : GridFixture(setup) {
        ChangeView([](ViewOptions& view) { view.columnSelection = true; });
        Pump();
        calls.clear();
    }

    void ShowSelectors() {
        Send(msg::SetRecordSelectors, SelectorWidth, RecordSelectorMode::Show);
        Send(msg::SetSelectionMargin, true);
    }

    POINT Heading(int column) const { return CellCenter(column, rows::Heading); }
    POINT HeadingBorder(int column) const { return {CellRect(column, rows::Heading).right, Heading(column).y}; }

    /// The captions of the selected columns, by number.
    std::string SelectedColumns() const {
        std::string selected;
        for (int column = 1; column <= Send(msg::GetColumnCount); ++column) {
            if (Send(msg::IsColumnSelected, column)) selected += Send(msg::GetColumnCaption, column);
        }
        return selected;
    }

    // Both halves are needed: a gesture that gave up the capture could still leave the pointer
    // confined to a rectangle.
    bool IsMouseFree() const { return IsEmpty(input.clip) && !GetCapture(); }
};

inline POINT Shifted(POINT point, int dx, int dy = 0) { return {point.x + dx, point.y + dy}; }

}  // namespace vtl::test
