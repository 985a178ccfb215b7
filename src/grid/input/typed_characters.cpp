#include "grid/input/typed_characters.h"

#include "grid/api/owner_requests.h"
#include "grid/window/grid.h"
#include "grid/window/owner_link.h"

namespace vtl {

UINT OfferToOwner(Grid& grid, UINT character, LPARAM keyData) {
    static const UINT keyPress = RegisterWindowMessageA(msg::KeyPressName);
    WPARAM offered = character;
    LRESULT answer = 0;
    return grid.Owner().SendSelfEx(keyPress, offered, keyData, answer) ? static_cast<UINT>(answer) : 0;
}

}  // namespace vtl
