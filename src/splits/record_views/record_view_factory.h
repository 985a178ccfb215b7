#pragma once

#include <memory>

#include "grid/api/options.h"

namespace vtl {

class Split;

/// A copy of a split of any kind as a card or a transposed view.
std::unique_ptr<Split> MakeRecordViewSplit(ViewKind kind, const Split& source);

}  // namespace vtl
