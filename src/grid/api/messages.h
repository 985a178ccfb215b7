#pragma once

// Everything that an owner needs to drive a grid. The engine includes the single families instead.

#include "grid/api/appearance_messages.h"
#include "grid/api/column_messages.h"
#include "grid/api/editing_messages.h"
#include "grid/api/grid_messages.h"
#include "grid/api/grid_window.h"
#include "grid/api/owner_requests.h"
#include "grid/api/setting_messages.h"
#include "grid/api/split_column_messages.h"
#include "grid/api/split_messages.h"
#include "grid/api/style_messages.h"
