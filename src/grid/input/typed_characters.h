#pragma once

#include "framework/win32/characters.h"

namespace vtl {

class Grid;

/// The character that the owner wants typed instead; 0 for none.
UINT OfferToOwner(Grid& grid, UINT character, LPARAM keyData);

}  // namespace vtl
