#include "splits/scrolling/split_scroller.h"

namespace vtl {

SplitScroller::~SplitScroller() = default;

}  // namespace vtl
