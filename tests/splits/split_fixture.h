#pragma once

#include <doctest.h>

#include "framework/win32/rect.h"
#include "grid/model/split_set.h"
#include "grid/window/grid.h"
#include "grid/window/grid_layout.h"
#include "splits/columns/split_column_list.h"
#include "splits/layout/split_geometry.h"
#include "splits/split.h"
#include "support/grid/grid_fixture.h"

namespace vtl::test {

/// A grid whose first split is worked on directly.
struct SplitFixture : GridFixture {
    explicit SplitFixture(const GridSetup& setup = {}) : GridFixture(setup) {}

    void Layout() { grid.Layout().LayoutSplits(); }
    /// Adds a copy of the first split after it.
    Split& AddCopy() {
        Split& copy = grid.Splits().InsertClone(grid.Splits().Count());
        Layout();
        return copy;
    }

    Grid& grid = Engine();
    Split& split = grid.CurrentSplit();
    SplitColumnList& columns = split.Columns();
    SplitGeometry& geometry = split.Geometry();
};

}  // namespace vtl::test
