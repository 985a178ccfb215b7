#include "splits/scrolling/split_scroll_bars.h"

namespace vtl {

SplitScrollBars::~SplitScrollBars() = default;

}  // namespace vtl
