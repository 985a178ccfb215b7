#include "splits/paint/split_painter.h"

namespace vtl {

SplitPainter::~SplitPainter() = default;

}  // namespace vtl
