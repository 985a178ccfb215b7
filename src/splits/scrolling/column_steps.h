#pragma once

// What scrolling by columns is made of, whichever way a split arranges them.

#include "grid/window/grid_wnd.h"

namespace vtl {

class Split;

/// The scroll bar request that goes the other way.
int MirroredCode(int code);
/// There is a column left to scroll to. A split that is sized by its number of columns keeps that many in view.
bool CanStepRight(const Split& split);

/// The current column keeps an editor, but was out of view when that should have been placed.
bool AwaitsEditor(const Split& split);
/// Moves the editor after a scroll, or places the one that was awaited before it.
void FollowWithEditor(Split& split, bool awaited);

void DropCachesOutOfView(Split& split);
/// Shows the scroll tip, if the grid has them, for a thumb at that place among the visible columns.
void ShowColumnScrollTip(Split& split, int ordinal, ScrollBar bar);

}  // namespace vtl
