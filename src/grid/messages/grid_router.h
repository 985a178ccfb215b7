#pragma once

#include "grid/api/message_router.h"

namespace vtl {

class Grid;

using GridRouter = MessageRouter<Grid>;

// Each family of the grid's messages adds its handlers to the one table that all grids share.

void AddWindowMessages(GridRouter& router);
void AddOwnerMessages(GridRouter& router);
void AddRowMessages(GridRouter& router);
void AddColumnMessages(GridRouter& router);
void AddValueItemMessages(GridRouter& router);
void AddSplitSetMessages(GridRouter& router);
void AddOptionMessages(GridRouter& router);
void AddViewMessages(GridRouter& router);
void AddAppearanceMessages(GridRouter& router);
void AddEditorMessages(GridRouter& router);
void AddStyleMessages(GridRouter& router);

/// Whether the split message goes to every split while the grid broadcasts.
bool IsBroadcastMessage(UINT message);

/// Hands a message to the addressed or the current split; a broadcast message to every split, if the grid broadcasts.
LRESULT SendToSplits(Grid& grid, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vtl
