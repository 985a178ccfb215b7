#pragma once

#include <functional>
#include <span>

#include "support/grid/grid_fixture.h"

namespace vtl::test {

/// A grid set up as the list control sets up its own, with ways to style it and to look at it.
class PaintFixture : public GridFixture {
public:
    explicit PaintFixture(const GridSetup& setup = {});

    /// Changes attributes of a built-in style of the grid, the first split or one of its columns.
    void SetStyle(int id, int column, StyleMask mask, const std::function<void(StyleRecord&)>& change);
    void SetBackColor(int id, COLORREF color, int column = 0);
    void Present(int column, ValuePresentation presentation, std::initializer_list<const char*> items = {});
    void SetTexts(int column, std::initializer_list<const char*> fromFirstRow);

    /// Has the whole window painted again, and takes what it shows.
    Screenshot Repaint();
    /// The colour near the right end of a cell, where no short text reaches.
    COLORREF BackColorOf(int column, int row);
};

/// A square of one colour.
CellText SolidPicture(int size, COLORREF color);

/// A look that the grid can be given.
struct Scene {
    const char* name;
    void (*arrange)(PaintFixture&);
};

inline constexpr GridSetup SceneSetup{.rows = 40, .columns = 6, .size = {460, 260}, .columnWidth = 70};
std::span<const Scene> Scenes();

}  // namespace vtl::test
