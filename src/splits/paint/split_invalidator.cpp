#include "splits/paint/split_invalidator.h"

namespace vtl {

SplitInvalidator::~SplitInvalidator() = default;

}  // namespace vtl
