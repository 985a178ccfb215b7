#include "grid/input/split_keyboard.h"

namespace vtl {

SplitKeyboard::~SplitKeyboard() = default;

}  // namespace vtl
