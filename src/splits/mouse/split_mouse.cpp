#include "splits/mouse/split_mouse.h"

namespace vtl {

SplitMouse::~SplitMouse() = default;

}  // namespace vtl
