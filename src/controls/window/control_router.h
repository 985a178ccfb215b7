#pragma once

#include "grid/api/message_router.h"

namespace vtl {

class BoundControl;

using ControlMessages = MessageRouter<BoundControl>;

/// Every message that a bound control looks at before the framework and the grid do.
const ControlMessages& ControlRouter();

// The families that make it up, each in the file of that name.

void AddRowRequests(ControlMessages& router);
void AddEditRequests(ControlMessages& router);
void AddPaintRequests(ControlMessages& router);
void AddDragMessages(ControlMessages& router);
void AddGridNotifications(ControlMessages& router);

}  // namespace vtl
